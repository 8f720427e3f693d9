-- The columns the product editor's child lists and row editors write.

-- Each child row keeps the generic key `id` the sheet report orders by and
-- the key the editor names; whichever a statement gives fills the other.
CREATE FUNCTION zorpa.chave_propria() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  linha jsonb := to_jsonb(NEW);
  chave text := TG_ARGV[0];
BEGIN
  IF linha->>'id' IS NULL THEN
    linha := jsonb_set(linha, '{id}', linha->chave);
  ELSIF linha->>chave IS NULL THEN
    linha := jsonb_set(linha, ARRAY[chave], linha->'id');
  END IF;
  NEW := jsonb_populate_record(NEW, linha);
  RETURN NEW;
END $$;

DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES
      ('zorpa_ven.produto_pcp', 'id_produto_pcp'),
      ('zorpa_ven.composicao_certificado', 'id_composicao_certificado'),
      ('zorpa_ven.tabela_nutricional', 'id_tabela_nutricional'),
      ('zorpa_ven.produto_registro_rotulo', 'id_registro_rotulo'),
      ('zorpa_pcp.padrao_produto', 'id_padrao_produto'),
      ('zorpa_pcp.imagens_ficha_tecnica', 'id_imagens_ficha_tecnica')) v(tabela, chave)
  LOOP
    EXECUTE format('ALTER TABLE %s ADD COLUMN %I numeric UNIQUE', t.tabela, t.chave);
    EXECUTE format('CREATE TRIGGER chave_propria BEFORE INSERT OR UPDATE ON %s
                    FOR EACH ROW EXECUTE FUNCTION zorpa.chave_propria(%L)', t.tabela, t.chave);
    EXECUTE format('CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON %s
                    FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings()', t.tabela);
  END LOOP;
END $$;
CREATE SEQUENCE zorpa_ven.sq_registro_rotulo START 100;
ALTER SEQUENCE zorpa_ven.sq_produto_pcp START 100 RESTART;
ALTER SEQUENCE zorpa_ven.sq_composicao_certificado START 100 RESTART;
ALTER SEQUENCE zorpa_ven.sq_tabela_nutricional START 100 RESTART;
ALTER SEQUENCE zorpa_pcp.sq_padrao_produto START 10000 RESTART;
ALTER SEQUENCE zorpa_pcp.sq_imagens_ficha_tecnica START 10000 RESTART;

-- Languages written in their own script keep their texts as hexadecimal.
ALTER TABLE zorpa_pcp.idioma ADD COLUMN unicode numeric DEFAULT 0;
ALTER TABLE zorpa_ven.produto_pcp
  ALTER COLUMN descricao TYPE varchar(4000),
  ALTER COLUMN descricao_ministerio TYPE varchar(4000);
ALTER TABLE zorpa_ven.composicao_certificado ADD COLUMN quantidade numeric, ADD COLUMN percentual numeric;
ALTER TABLE zorpa_ven.tabela_nutricional ADD COLUMN codigo numeric;
ALTER TABLE zorpa_ven.produto_registro_rotulo ADD COLUMN codigo_empresa numeric, ADD COLUMN registro_rotulo varchar(40);

-- Warehouses by company; the user's companies.
ALTER TABLE zorpa_mat.almoxarifado ADD COLUMN codigo_empresa numeric DEFAULT 1;
ALTER TABLE zorpa_mat.endereco_almoxarifado ADD COLUMN ativo numeric DEFAULT 1;
CREATE VIEW zorpa_mat.v_almoxarifado AS
  SELECT codigo_almoxarifado, descricao nome, codigo_empresa FROM zorpa_mat.almoxarifado;
-- Companies a login may not work in; every other company is permitted.
CREATE TABLE zorpa.empresa_sem_permissao (
  usuario varchar(30) NOT NULL,
  codigo_empresa numeric NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);
CREATE FUNCTION zorpa.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM zorpa.empresa_sem_permissao s
                            WHERE s.usuario = upper(session_user) AND s.codigo_empresa = p_codigo_empresa)
              THEN 0 ELSE 1 END::numeric;
$$;

-- A material's stock row per warehouse.
ALTER TABLE zorpa_mat.estoque
  ADD COLUMN id_endereco_almoxarifado numeric,
  ADD COLUMN ativo numeric DEFAULT 1,
  ADD COLUMN codigo_unidade_medida varchar(3),
  ADD COLUMN estoque_minimo numeric DEFAULT 0,
  ADD COLUMN estoque_maximo numeric DEFAULT 0,
  ADD COLUMN codigo_identificacao numeric,
  ADD COLUMN xyz varchar(1) DEFAULT 'X';
CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON zorpa_mat.estoque
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();

-- Purchase units of a material and its suppliers.
DROP VIEW zorpa_mat.v_conversao_unidade;
DROP TABLE zorpa_mat.conversao_unidade;
CREATE TABLE zorpa_mat.conversao_unidade (
  codigo_material numeric NOT NULL,
  unidade_medida_conversao varchar(6) NOT NULL,
  fator_conversao numeric NOT NULL DEFAULT 0,
  unidade_default numeric NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_material, unidade_medida_conversao)
);
CREATE VIEW zorpa_mat.v_conversao_unidade AS
  SELECT c.codigo_material, c.unidade_medida_conversao, u.descricao unidade_medida, c.fator_conversao,
         c.unidade_default
    FROM zorpa_mat.conversao_unidade c
    LEFT JOIN zorpa_mat.unidade_medida u ON u.codigo_unidade_medida = c.unidade_medida_conversao;

DROP VIEW zorpa_mat.v_material_fornecedor;
DROP TABLE zorpa_mat.material_fornecedor;
CREATE SEQUENCE zorpa_mat.sq_material_fornecedor START 100;
CREATE TABLE zorpa_mat.material_fornecedor (
  sequencial_material_fornecedor numeric PRIMARY KEY,
  codigo_fornecedor numeric NOT NULL,
  codigo_material numeric NOT NULL,
  descricao varchar(200),
  codigo_unidade_medida varchar(6),
  codigo_material_fornecedor varchar(40),
  categoria varchar(60),
  subcategoria varchar(60),
  grupo varchar(60),
  subgrupo varchar(60)
);
CREATE INDEX material_fornecedor_material ON zorpa_mat.material_fornecedor (codigo_material);
CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON zorpa_mat.material_fornecedor
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
CREATE VIEW zorpa_mat.v_material_fornecedor AS
  SELECT m.sequencial_material_fornecedor, m.codigo_fornecedor, f.razao_social razao_social_fornecedor,
         m.codigo_material, m.descricao, m.codigo_unidade_medida, m.codigo_material_fornecedor,
         m.categoria, m.subcategoria, m.grupo, m.subgrupo
    FROM zorpa_mat.material_fornecedor m
    LEFT JOIN zorpa_mat.fornecedor f ON f.codigo_fornecedor = m.codigo_fornecedor;

-- The suite's change log, one row per changed column.
DROP TABLE zorpa.parametro_log;
CREATE TABLE zorpa.parametro_log (
  id_parametro_log numeric PRIMARY KEY,
  nome_tabela varchar(60) NOT NULL,
  chave_tabela numeric NOT NULL,
  nome_campo varchar(60),
  data_alteracao timestamp(0),
  usuario varchar(30),
  valor_anterior text,
  valor_atual text
);
CREATE INDEX parametro_log_chave ON zorpa.parametro_log (nome_tabela, chave_tabela);
CREATE SEQUENCE zorpa.sq_parametro_log;
-- A value of the log as the session writes the column's type as text: a
-- date in its date format, a number with its decimal character.
CREATE FUNCTION zorpa.parametro_log_texto(valor text, tipo regtype) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE tipo
           WHEN 'timestamp'::regtype THEN public.oracle_text(CAST(valor AS timestamp))
           WHEN 'numeric'::regtype THEN public.oracle_text(CAST(valor AS numeric))
           ELSE valor
         END
$$;
-- Every changed column of a product row goes to the log.
CREATE FUNCTION zorpa_ven.produto_log() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO zorpa.parametro_log (id_parametro_log, nome_tabela, chave_tabela, nome_campo, data_alteracao, usuario,
                                   valor_anterior, valor_atual)
  SELECT nextval('zorpa.sq_parametro_log'), 'ZORPA_VEN.PRODUTO', NEW.sequencial_produto, upper(n.key),
         LOCALTIMESTAMP(0), upper(session_user), zorpa.parametro_log_texto(o.value, c.atttypid),
         zorpa.parametro_log_texto(n.value, c.atttypid)
    FROM jsonb_each_text(to_jsonb(NEW)) n
    JOIN jsonb_each_text(to_jsonb(OLD)) o ON o.key = n.key
    JOIN pg_catalog.pg_attribute c ON c.attrelid = TG_RELID AND c.attname = n.key
   WHERE n.value IS DISTINCT FROM o.value;
  RETURN NULL;
END $$;
CREATE TRIGGER produto_log AFTER UPDATE ON zorpa_ven.produto
  FOR EACH ROW EXECUTE FUNCTION zorpa_ven.produto_log();
