-- Rows that belong to a product, opened by the product editor.
DO $$
DECLARE t text;
BEGIN
  -- child tables keyed by a sequence of their own and the product
  FOREACH t IN ARRAY ARRAY['zorpa_ven.composicao', 'zorpa_ven.grupo_produto', 'zorpa_ven.produto_pcp',
      'zorpa_ven.composicao_certificado', 'zorpa_ven.tabela_nutricional', 'zorpa_ven.produto_similar_pallet',
      'zorpa_ven.composicao_rastreabilidade', 'zorpa_ven.produto_template_exportacao',
      'zorpa_ven.produto_registro_rotulo', 'zorpa_ven.produto_origem_combustivel',
      'zorpa_pcp.padrao_produto', 'zorpa_pcp.imagens_ficha_tecnica']
  LOOP
    EXECUTE format('CREATE SEQUENCE %s.sq_%s', split_part(t, '.', 1), split_part(t, '.', 2));
    EXECUTE format('CREATE TABLE %s (
                      id numeric PRIMARY KEY,
                      sequencial_produto numeric NOT NULL,
                      descricao varchar(500))', t);
    EXECUTE format('CREATE INDEX ON %s (sequencial_produto)', t);
  END LOOP;
END $$;

-- Per-row columns the editor reads.
ALTER TABLE zorpa_ven.composicao ADD COLUMN sequencial_produto_filho numeric, ADD COLUMN percentual numeric;
ALTER TABLE zorpa_ven.produto_pcp ADD COLUMN id_idioma numeric;
ALTER TABLE zorpa_ven.tabela_nutricional ADD COLUMN quantidade numeric;
ALTER TABLE zorpa_pcp.padrao_produto ADD COLUMN tipo_padrao varchar(1);
ALTER TABLE zorpa_pcp.imagens_ficha_tecnica ADD COLUMN tipo_imagem varchar(1), ADD COLUMN imagem bytea;

-- Unit conversions and suppliers of a material.
CREATE TABLE zorpa_mat.conversao_unidade (
  codigo_material numeric NOT NULL,
  codigo_unidade_medida varchar(6) NOT NULL,
  fator numeric,
  PRIMARY KEY (codigo_material, codigo_unidade_medida)
);
CREATE VIEW zorpa_mat.v_conversao_unidade AS
  SELECT c.codigo_material, c.codigo_unidade_medida, u.descricao descricao_unidade, c.fator
    FROM zorpa_mat.conversao_unidade c LEFT JOIN zorpa_mat.unidade_medida u USING (codigo_unidade_medida);
CREATE TABLE zorpa_mat.material_fornecedor (
  codigo_material numeric NOT NULL,
  codigo_fornecedor numeric NOT NULL,
  codigo_material_fornecedor varchar(40),
  PRIMARY KEY (codigo_material, codigo_fornecedor)
);
CREATE VIEW zorpa_mat.v_material_fornecedor AS
  SELECT codigo_material, codigo_fornecedor, codigo_material_fornecedor FROM zorpa_mat.material_fornecedor;

-- Change log of the suite's registers.
CREATE TABLE zorpa.parametro_log (
  id_parametro_log numeric PRIMARY KEY,
  tabela varchar(60),
  chave varchar(60),
  data timestamp(0),
  usuario varchar(30),
  descricao varchar(2000)
);
