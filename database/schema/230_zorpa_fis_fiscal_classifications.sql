-- Fiscal classification of materials: a short code of its own and the NCM.
CREATE TABLE zorpa_fis.classificacao_fiscal (
  id_classificacao_fiscal numeric PRIMARY KEY,
  codigo_classificacao varchar(10), -- as typed: a leading zero stays
  codigo_ncm varchar(10),
  descricao text,
  codigo_tipo_tributacao numeric
);
CREATE TRIGGER classificacao_fiscal_empty_strings BEFORE INSERT OR UPDATE ON zorpa_fis.classificacao_fiscal
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
