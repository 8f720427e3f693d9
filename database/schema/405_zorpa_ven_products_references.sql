-- What the product register refers to: families, groups, units, warehouses,
-- label layouts, permissions and the suite's configuration.
CREATE TABLE zorpa_mat.familia (
  codigo_familia numeric PRIMARY KEY,
  nome varchar(100) NOT NULL
);
CREATE TABLE zorpa_mat.grupo (
  codigo_grupo numeric PRIMARY KEY,
  nome varchar(100) NOT NULL,
  codigo_familia numeric
);
CREATE TABLE zorpa_mat.identificacao (
  codigo_identificacao numeric PRIMARY KEY,
  descricao varchar(100) NOT NULL
);
CREATE TABLE zorpa_mat.marca (
  codigo_marca numeric PRIMARY KEY,
  descricao varchar(100) NOT NULL
);
CREATE TABLE zorpa_mat.linha (
  codigo_linha numeric PRIMARY KEY,
  descricao varchar(100) NOT NULL
);
CREATE TABLE zorpa_mat.unidade_medida (
  codigo_unidade_medida varchar(6) PRIMARY KEY,
  descricao varchar(60) NOT NULL
);
CREATE TABLE zorpa_mat.almoxarifado (
  codigo_almoxarifado numeric PRIMARY KEY,
  descricao varchar(100) NOT NULL
);
CREATE TABLE zorpa_mat.camara (
  id_camara numeric PRIMARY KEY,
  codigo_camara numeric NOT NULL,
  descricao varchar(100)
);
CREATE TABLE zorpa_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric PRIMARY KEY,
  id_camara numeric,
  codigo_almoxarifado numeric,
  descricao varchar(100),
  busca varchar(40)
);
CREATE TABLE zorpa_mat.estoque (
  codigo_material numeric NOT NULL,
  codigo_almoxarifado numeric NOT NULL,
  quantidade numeric DEFAULT 0,
  PRIMARY KEY (codigo_material, codigo_almoxarifado)
);
CREATE TABLE zorpa_mat.tipo_conservacao (
  id_tipo_conservacao numeric PRIMARY KEY,
  descricao varchar(60) NOT NULL
);
CREATE TABLE zorpa_pec.inspecao_federal (
  id_inspecao_federal numeric PRIMARY KEY,
  codigo_inspecao varchar(20),
  descricao_certificado varchar(100)
);
CREATE TABLE zorpa_ven.layout_exp (
  id_layout_exp numeric PRIMARY KEY,
  descricao varchar(100)
);
CREATE TABLE zorpa_pcp.idioma (
  id_idioma numeric PRIMARY KEY,
  descricao varchar(60)
);
CREATE TABLE zorpa_ven.categoria_sif (
  id_categoria_sif numeric PRIMARY KEY,
  descricao varchar(100)
);
CREATE VIEW zorpa_ven.v_categoria_sif AS
  SELECT id_categoria_sif, descricao FROM zorpa_ven.categoria_sif;
CREATE TABLE zorpa_ven.grupo_picking (
  id_grupo_picking numeric PRIMARY KEY,
  descricao varchar(100)
);

-- Bar-code standards (GTIN) of a product.
CREATE SEQUENCE zorpa_ven.sq_produto_ean;
CREATE TABLE zorpa_ven.produto_ean (
  id_produto_ean numeric PRIMARY KEY,
  sequencial_produto numeric NOT NULL,
  padrao numeric,
  codigo_barra varchar(20)
);
CREATE INDEX produto_ean_produto ON zorpa_ven.produto_ean (sequencial_produto);

CREATE TABLE zorpa_ven.permissao_produto (
  usuario varchar(30) PRIMARY KEY,
  pesquisa_desenvolvimento numeric DEFAULT 0,
  fiscal numeric DEFAULT 0
);
CREATE TABLE zorpa_mat.parametro_materiais (
  codigo_empresa numeric PRIMARY KEY,
  utiliza_workflow_produtos numeric
);

-- Block and unblock requests of a material and their approval.
CREATE SEQUENCE zorpa_mat.sq_historico_bloqueio_material;
CREATE TABLE zorpa_mat.historico_bloqueio_material (
  id_historico_bloqueio_material numeric PRIMARY KEY,
  codigo_material numeric NOT NULL,
  data timestamp(0),
  motivo varchar(500),
  tipo varchar(1),
  usuario varchar(30),
  situacao_aprovacao varchar(1),
  usuario_aprovacao varchar(30),
  data_aprovacao timestamp(0),
  possui_solicitacao_workflow numeric DEFAULT 0
);
-- The latest request of a material is one probe.
CREATE INDEX historico_bloqueio_material_codigo
  ON zorpa_mat.historico_bloqueio_material (codigo_material, id_historico_bloqueio_material DESC);
CREATE TABLE zorpa_ger.historico_workflow (
  id_historico_workflow numeric PRIMARY KEY,
  id_tabela_base numeric,
  chave numeric,
  resposta varchar(1),
  comentario varchar(2000)
);

CREATE TABLE zorpa_rh.funcionario (
  codigo_funcionario numeric PRIMARY KEY,
  username varchar(30),
  permite_alterar_tara_produto numeric DEFAULT 0
);
CREATE TABLE zorpa_ven.pedido (
  sequencial_pedido numeric PRIMARY KEY,
  codigo_empresa numeric
);
CREATE TABLE zorpa_ven.item_pedido (
  sequencial_pedido numeric NOT NULL,
  sequencial_produto numeric NOT NULL,
  expedido numeric DEFAULT 0
);
CREATE TABLE zorpa_ven.conta_corrente_produto (
  sequencial_produto numeric NOT NULL,
  data timestamp(0),
  quantidade numeric
);

-- Labels in stock: entry ('E') and generated ('G') labels of products.
CREATE TABLE zorpa.etiqueta (
  id_etiqueta numeric PRIMARY KEY,
  sequencial_produto numeric NOT NULL,
  codigo_almoxarifado numeric,
  tipo varchar(1),
  cancelado numeric DEFAULT 0,
  expedido numeric DEFAULT 0,
  liberado_entrada numeric DEFAULT 0,
  liberado_saida numeric DEFAULT 0
);
CREATE INDEX etiqueta_produto ON zorpa.etiqueta (sequencial_produto);
CREATE VIEW zorpa.v_posicao_etiqueta AS
  SELECT id_etiqueta, sequencial_produto, codigo_almoxarifado, tipo, cancelado, expedido,
         liberado_entrada, liberado_saida
    FROM zorpa.etiqueta;

DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['zorpa_mat.familia', 'zorpa_mat.grupo', 'zorpa_mat.identificacao', 'zorpa_mat.marca',
      'zorpa_mat.linha', 'zorpa_mat.unidade_medida', 'zorpa_mat.almoxarifado', 'zorpa_mat.camara',
      'zorpa_mat.endereco_almoxarifado', 'zorpa_mat.tipo_conservacao', 'zorpa_pec.inspecao_federal',
      'zorpa_ven.layout_exp', 'zorpa_pcp.idioma', 'zorpa_ven.categoria_sif', 'zorpa_ven.grupo_picking',
      'zorpa_ven.produto_ean', 'zorpa_ven.permissao_produto', 'zorpa_mat.historico_bloqueio_material',
      'zorpa_ger.historico_workflow', 'zorpa_rh.funcionario']
  LOOP
    EXECUTE format('CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON %s
                    FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings()', t);
  END LOOP;
END $$;

-- The comments of the refusals of a rejected block-history row, joined.
CREATE FUNCTION zorpa_ger.comentarios_reprovacao(p_chave numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT left(string_agg(w.comentario, '; ' ORDER BY w.id_historico_workflow), 512)
    FROM zorpa_ger.historico_workflow w
   WHERE w.id_tabela_base IN (21, 22) AND w.chave = p_chave AND w.resposta = 'N';
$$;

-- Lines, ICMS groups, EFD item types, genres and classifications, and yield
-- groups: the product stores their keys; the view shows their codes.
CREATE TABLE zorpa_ven.linha (
  sequencial_linha numeric PRIMARY KEY,
  codigo_linha numeric NOT NULL UNIQUE,
  descricao varchar(100) NOT NULL
);
CREATE TABLE zorpa_ven.grupo_icms (
  sequencial_grupo_icms numeric PRIMARY KEY,
  codigo_grupo_icms numeric NOT NULL UNIQUE,
  descricao varchar(100) NOT NULL
);
CREATE TABLE zorpa_fis.tipo_item_efd (
  id_tipo_item_efd numeric PRIMARY KEY,
  codigo_tipo_efd varchar(4) NOT NULL UNIQUE,
  descricao varchar(100) NOT NULL
);
CREATE TABLE zorpa_fis.genero_item (
  id_genero_item numeric PRIMARY KEY,
  codigo varchar(4) NOT NULL UNIQUE,
  descricao varchar(300)
);
CREATE TABLE zorpa_fis.classificacao_item_nfe (
  id_classificacao_item_nfe numeric PRIMARY KEY,
  codigo varchar(4) NOT NULL UNIQUE,
  descricao varchar(300)
);
CREATE TABLE zorpa_pcp.grupo (
  id_grupo numeric PRIMARY KEY,
  codigo_grupo numeric NOT NULL UNIQUE,
  descricao varchar(100),
  ativo numeric(1) DEFAULT 1
);
ALTER TABLE zorpa_ven.produto
  ADD COLUMN IF NOT EXISTS sequencial_linha numeric,
  ADD COLUMN IF NOT EXISTS sequencial_grupo_icms numeric,
  ADD COLUMN IF NOT EXISTS id_tipo_item_efd numeric,
  ADD COLUMN IF NOT EXISTS id_genero_item numeric,
  ADD COLUMN IF NOT EXISTS id_classificacao_item_nfe numeric,
  ADD COLUMN IF NOT EXISTS id_grupo numeric,
  ADD COLUMN IF NOT EXISTS marca varchar(60);
