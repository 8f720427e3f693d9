-- Companies of the suite.
CREATE TABLE zorpa_fis.empresa (
  codigo_empresa numeric(9) PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  logotipo       bytea
);
CREATE TRIGGER empresa_empty_strings BEFORE INSERT OR UPDATE ON zorpa_fis.empresa
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
