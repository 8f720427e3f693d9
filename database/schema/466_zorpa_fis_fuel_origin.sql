-- Fuel codes under single-phase taxation, with their validity (an empty
-- bound is no limit) and origin mode (empty counts as 0).
CREATE TABLE zorpa_fis.combustiveis_trib_monofasic (
  id_combustiveis_trib_monofasic numeric PRIMARY KEY,
  codigo_produto_anp varchar(20) NOT NULL,
  descricao varchar(200),
  inicio_vigencia timestamp(0),
  fim_vigencia timestamp(0),
  origem_combustivel numeric
);
CREATE INDEX ON zorpa_fis.combustiveis_trib_monofasic (codigo_produto_anp);

-- Where a fuel product comes from: per state of the producer or importer,
-- national (0) or imported (1), its share in percent.
ALTER TABLE zorpa_ven.produto_origem_combustivel
  ADD COLUMN id_produto_origem_combustivel numeric UNIQUE,
  ADD COLUMN indicador_exportacao numeric(1) DEFAULT 0,
  ADD COLUMN uf_origem_produtor varchar(2) REFERENCES zorpa_mat.estado (uf),
  ADD COLUMN percentual_origem_uf numeric;
CREATE TRIGGER chave_propria BEFORE INSERT OR UPDATE ON zorpa_ven.produto_origem_combustivel
  FOR EACH ROW EXECUTE FUNCTION zorpa.chave_propria('id_produto_origem_combustivel');
ALTER SEQUENCE zorpa_ven.sq_produto_origem_combustivel START 100 RESTART;

CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON zorpa_fis.combustiveis_trib_monofasic
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON zorpa_ven.produto_origem_combustivel
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
