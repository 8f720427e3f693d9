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

-- Colours, processes, a sheet's colours, unit conversions and processes, and
-- per item its materials per colour and its substitutes.
CREATE SEQUENCE zorpa_pcp.sq_ficha_tecnica_cor;
CREATE SEQUENCE zorpa_pcp.sq_ficha_tecnica_unidade;
CREATE SEQUENCE zorpa_pcp.sq_ficha_tecnica_processo;
CREATE SEQUENCE zorpa_pcp.sq_ficha_tecnica_item_cor;
CREATE SEQUENCE zorpa_pcp.sq_ficha_tecnica_item_sub;

CREATE TABLE zorpa_pcp.cor (
  id_cor numeric PRIMARY KEY,
  descricao varchar(60)
);

CREATE TABLE zorpa_pcp.processo (
  id_processo numeric PRIMARY KEY,
  descricao varchar(60)
);

CREATE TABLE zorpa_pcp.ficha_tecnica_cor (
  id_ficha_tecnica_cor numeric PRIMARY KEY,
  id_ficha_tecnica numeric NOT NULL REFERENCES zorpa_pcp.ficha_tecnica ON DELETE CASCADE,
  id_cor numeric NOT NULL REFERENCES zorpa_pcp.cor
);

CREATE TABLE zorpa_pcp.ficha_tecnica_unidade (
  id_ficha_tecnica_unidade numeric PRIMARY KEY,
  id_ficha_tecnica numeric NOT NULL REFERENCES zorpa_pcp.ficha_tecnica ON DELETE CASCADE,
  codigo_unidade_medida varchar(6) NOT NULL,
  fator numeric,
  UNIQUE (id_ficha_tecnica, codigo_unidade_medida)
);

CREATE TABLE zorpa_pcp.ficha_tecnica_processo (
  id_ficha_tecnica_processo numeric PRIMARY KEY,
  id_ficha_tecnica numeric NOT NULL REFERENCES zorpa_pcp.ficha_tecnica ON DELETE CASCADE,
  id_processo numeric NOT NULL REFERENCES zorpa_pcp.processo,
  ordem numeric,
  agrupar_ordem_producao numeric(1) DEFAULT 0,
  agrupar_componente numeric(1) DEFAULT 0,
  agrupar_cor numeric(1) DEFAULT 0,
  exibir_materia_prima numeric(1) DEFAULT 0
);

CREATE INDEX ficha_tecnica_item_ficha ON zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica);
CREATE INDEX ficha_tecnica_item_pai ON zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica_item_pai);
CREATE INDEX ficha_tecnica_item_componente ON zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica_componente);
CREATE INDEX ficha_tecnica_item_material ON zorpa_pcp.ficha_tecnica_item (codigo_material);

CREATE TABLE zorpa_pcp.ficha_tecnica_item_cor (
  id_ficha_tecnica_item_cor numeric PRIMARY KEY,
  id_ficha_tecnica_item numeric NOT NULL REFERENCES zorpa_pcp.ficha_tecnica_item,
  id_cor numeric NOT NULL,
  codigo_material numeric
);

CREATE TABLE zorpa_pcp.ficha_tecnica_item_sub (
  id_ficha_tecnica_item_sub numeric PRIMARY KEY,
  id_ficha_tecnica_item numeric NOT NULL REFERENCES zorpa_pcp.ficha_tecnica_item,
  codigo_material numeric NOT NULL,
  UNIQUE (id_ficha_tecnica_item, codigo_material)
);

-- Revisions of a product's technical sheet: several descriptive rows per number.
CREATE TABLE zorpa_pcp.revisao_ficha_tecnica (
  sequencial_produto numeric NOT NULL,
  numero_revisao numeric NOT NULL,
  data_revisao timestamp(0),
  descritivo varchar(2000)
);

CREATE TRIGGER ficha_tecnica_unidade_empty_strings BEFORE INSERT OR UPDATE ON zorpa_pcp.ficha_tecnica_unidade
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();

-- ZORPA_PCP.PKG_FICHA_TECNICA.COPIAR: a new sheet (key and code from the
-- sequence) with the origin's header, items (tree kept), colours, unit
-- conversions, processes, per-colour materials and substitutes.
CREATE FUNCTION zorpa_pcp.pkg_ficha_tecnica__copiar(p_id_ficha_tecnica_origem numeric, p_descricao_nova_ficha text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  nova numeric;
  par record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = p_id_ficha_tecnica_origem) THEN
    RAISE EXCEPTION 'Ficha técnica % não existe', p_id_ficha_tecnica_origem;
  END IF;
  nova := nextval('zorpa_pcp.sq_ficha_tecnica');
  INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, codigo_ficha_tecnica, tipo, descricao,
                                       codigo_unidade_medida, fator, id_cor, caminho_documento, arquivo_pdf)
    SELECT nova, nova, tipo, p_descricao_nova_ficha, codigo_unidade_medida, fator, id_cor,
           caminho_documento, arquivo_pdf
      FROM zorpa_pcp.ficha_tecnica WHERE id_ficha_tecnica = p_id_ficha_tecnica_origem;
  CREATE TEMP TABLE IF NOT EXISTS copia_item (antigo numeric, novo numeric) ON COMMIT DROP;
  DELETE FROM copia_item;
  INSERT INTO copia_item
    SELECT id_ficha_tecnica_item, nextval('zorpa_pcp.sq_ficha_tecnica_item')
      FROM zorpa_pcp.ficha_tecnica_item WHERE id_ficha_tecnica = p_id_ficha_tecnica_origem;
  INSERT INTO zorpa_pcp.ficha_tecnica_item
    SELECT c.novo, nova, p.novo, i.tipo, i.codigo_material, i.id_ficha_tecnica_componente, i.descricao,
           i.codigo_unidade_medida, i.quantidade, i.consumo_real, i.tipo_consumo_previsto, i.tipo_consumo_real,
           i.id_cor, i.id_processo, i.especie, i.tipo_embalagem, i.forma_consumo, i.alteracao_producao,
           i.gera_item_sub_op, i.sequencia
      FROM zorpa_pcp.ficha_tecnica_item i
      JOIN copia_item c ON c.antigo = i.id_ficha_tecnica_item
      LEFT JOIN copia_item p ON p.antigo = i.id_ficha_tecnica_item_pai;
  INSERT INTO zorpa_pcp.ficha_tecnica_item_sub
    SELECT nextval('zorpa_pcp.sq_ficha_tecnica_item_sub'), c.novo, s.codigo_material
      FROM zorpa_pcp.ficha_tecnica_item_sub s JOIN copia_item c ON c.antigo = s.id_ficha_tecnica_item;
  INSERT INTO zorpa_pcp.ficha_tecnica_item_cor
    SELECT nextval('zorpa_pcp.sq_ficha_tecnica_item_cor'), c.novo, s.id_cor, s.codigo_material
      FROM zorpa_pcp.ficha_tecnica_item_cor s JOIN copia_item c ON c.antigo = s.id_ficha_tecnica_item;
  INSERT INTO zorpa_pcp.ficha_tecnica_cor
    SELECT nextval('zorpa_pcp.sq_ficha_tecnica_cor'), nova, id_cor
      FROM zorpa_pcp.ficha_tecnica_cor WHERE id_ficha_tecnica = p_id_ficha_tecnica_origem;
  INSERT INTO zorpa_pcp.ficha_tecnica_unidade
    SELECT nextval('zorpa_pcp.sq_ficha_tecnica_unidade'), nova, codigo_unidade_medida, fator
      FROM zorpa_pcp.ficha_tecnica_unidade WHERE id_ficha_tecnica = p_id_ficha_tecnica_origem;
  INSERT INTO zorpa_pcp.ficha_tecnica_processo
    SELECT nextval('zorpa_pcp.sq_ficha_tecnica_processo'), nova, id_processo, ordem, agrupar_ordem_producao,
           agrupar_componente, agrupar_cor, exibir_materia_prima
      FROM zorpa_pcp.ficha_tecnica_processo WHERE id_ficha_tecnica = p_id_ficha_tecnica_origem;
  DELETE FROM copia_item;
END $$;
