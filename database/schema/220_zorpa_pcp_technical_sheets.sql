-- Technical sheets: a sheet's items form a tree (ID_FICHA_TECNICA_ITEM_PAI),
-- and an item may stand for another sheet (ID_FICHA_TECNICA_COMPONENTE).
CREATE SEQUENCE zorpa_pcp.sq_ficha_tecnica;
CREATE SEQUENCE zorpa_pcp.sq_ficha_tecnica_item;

CREATE TABLE zorpa_pcp.ficha_tecnica (
  id_ficha_tecnica numeric PRIMARY KEY,
  codigo_ficha_tecnica numeric,
  tipo varchar(3),
  descricao varchar(120),
  codigo_unidade_medida varchar(6),
  fator numeric,
  id_cor numeric,
  caminho_documento varchar(400),
  arquivo_pdf bytea
);

CREATE TABLE zorpa_pcp.ficha_tecnica_item (
  id_ficha_tecnica_item numeric PRIMARY KEY,
  id_ficha_tecnica numeric NOT NULL,
  id_ficha_tecnica_item_pai numeric,
  tipo varchar(3),
  codigo_material numeric,
  id_ficha_tecnica_componente numeric,
  descricao varchar(120),
  codigo_unidade_medida varchar(6),
  quantidade numeric,
  consumo_real numeric,
  tipo_consumo_previsto varchar(3),
  tipo_consumo_real varchar(3),
  id_cor numeric,
  id_processo numeric,
  especie varchar(3),
  tipo_embalagem varchar(3),
  forma_consumo varchar(3),
  alteracao_producao numeric(1),
  gera_item_sub_op numeric(1),
  sequencia numeric
);

CREATE TRIGGER ficha_tecnica_empty_strings BEFORE INSERT OR UPDATE ON zorpa_pcp.ficha_tecnica
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
CREATE TRIGGER ficha_tecnica_item_empty_strings BEFORE INSERT OR UPDATE ON zorpa_pcp.ficha_tecnica_item
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
