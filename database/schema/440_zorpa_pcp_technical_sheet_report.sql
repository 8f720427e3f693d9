-- What the product technical-sheet report reads besides the product
-- register: the product's other sheet texts, GTINs per company, standards,
-- descriptions per language, nutrition rows, pictures, employees' names and
-- the fiscal changes awaiting approval.
ALTER TABLE zorpa_ven.produto
  ADD COLUMN IF NOT EXISTS sif varchar(20),
  ADD COLUMN IF NOT EXISTS descricao_ministerio varchar(500),
  ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(500),
  ADD COLUMN IF NOT EXISTS inf_adicionais_ficha varchar(4000),
  ADD COLUMN IF NOT EXISTS nbm varchar(20),
  ADD COLUMN IF NOT EXISTS codigo_inac varchar(20),
  ADD COLUMN IF NOT EXISTS ham varchar(20);
ALTER TABLE zorpa_ven.produto_ean
  ADD COLUMN IF NOT EXISTS codigo_ean varchar(20),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric;
ALTER TABLE zorpa_pcp.padrao_produto ADD COLUMN IF NOT EXISTS referencia varchar(500);
ALTER TABLE zorpa_ven.produto_pcp ADD COLUMN IF NOT EXISTS descricao_ministerio varchar(500);
ALTER TABLE zorpa_ven.tabela_nutricional ADD COLUMN IF NOT EXISTS percentual_diario varchar(20);
ALTER TABLE zorpa_pcp.imagens_ficha_tecnica
  ALTER COLUMN tipo_imagem TYPE varchar(2),
  ADD COLUMN IF NOT EXISTS nome_arquivo varchar(260),
  ADD COLUMN IF NOT EXISTS arquivo bytea;
ALTER TABLE zorpa_rh.funcionario ADD COLUMN IF NOT EXISTS nome varchar(100);
CREATE INDEX IF NOT EXISTS revisao_ficha_tecnica_produto ON zorpa_pcp.revisao_ficha_tecnica (sequencial_produto);

CREATE TABLE IF NOT EXISTS zorpa_ven.log_produto_fiscal (
  id_log_produto_fiscal numeric PRIMARY KEY,
  sequencial_produto numeric NOT NULL,
  descritivo varchar(2000),
  usuario_alteracao varchar(30),
  data_alteracao timestamp(0),
  situacao_aprovacao varchar(1)
);
