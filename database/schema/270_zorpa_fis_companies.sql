-- Companies of the suite; entry notes belong to one.
CREATE TABLE zorpa_fis.empresa (
  codigo_empresa numeric PRIMARY KEY,
  razao_social varchar(120)
);
CREATE TRIGGER empresa_empty_strings BEFORE INSERT OR UPDATE ON zorpa_fis.empresa
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
