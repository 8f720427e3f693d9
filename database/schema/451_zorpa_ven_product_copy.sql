-- What the product copy reads and writes besides the child lists' tables:
-- the product columns it copies, the keys and columns of the composition,
-- traceability, group and pallet rows, sales quotas, and the material's
-- layout.

ALTER TABLE zorpa_ven.produto
  ADD COLUMN IF NOT EXISTS sequencial_linha numeric,
  ADD COLUMN IF NOT EXISTS classificacao_fiscal varchar(20),
  ADD COLUMN IF NOT EXISTS marca varchar(60),
  ADD COLUMN IF NOT EXISTS sequencial_grupo_icms numeric,
  ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria varchar(3),
  ADD COLUMN IF NOT EXISTS id_tamanho numeric,
  ADD COLUMN IF NOT EXISTS embalagem varchar(60),
  ADD COLUMN IF NOT EXISTS quantidade_embalagem numeric,
  ADD COLUMN IF NOT EXISTS descricao_certificado varchar(200),
  ADD COLUMN IF NOT EXISTS quantidade_caixa_pallet numeric,
  ADD COLUMN IF NOT EXISTS descricao_etiqueta varchar(200),
  ADD COLUMN IF NOT EXISTS registro_ministerio varchar(40),
  ADD COLUMN IF NOT EXISTS codigo_tipo_embalagem numeric,
  ADD COLUMN IF NOT EXISTS id_grupo numeric,
  ADD COLUMN IF NOT EXISTS tempo_incubacao numeric,
  ADD COLUMN IF NOT EXISTS unidade_medida_indea varchar(6),
  ADD COLUMN IF NOT EXISTS codigo_embalagem_indea varchar(20),
  ADD COLUMN IF NOT EXISTS permite_quarteio numeric,
  ADD COLUMN IF NOT EXISTS permite_corte_menor numeric,
  ADD COLUMN IF NOT EXISTS permite_tendal numeric,
  ADD COLUMN IF NOT EXISTS quarto_traseiro numeric,
  ADD COLUMN IF NOT EXISTS ingredientes varchar(4000),
  ADD COLUMN IF NOT EXISTS codigo_produto_anp varchar(20),
  ADD COLUMN IF NOT EXISTS descricao_produto_anp varchar(200),
  ADD COLUMN IF NOT EXISTS anp_percentual_mixgn numeric,
  ADD COLUMN IF NOT EXISTS id_tipo_item_efd numeric,
  ADD COLUMN IF NOT EXISTS id_genero_item numeric,
  ADD COLUMN IF NOT EXISTS id_classificacao_item_nfe numeric,
  ADD COLUMN IF NOT EXISTS codigo_ex_ipi varchar(3),
  ADD COLUMN IF NOT EXISTS aliquota_icms_interno numeric;

ALTER TABLE zorpa_ven.layout_exp ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;

-- Sales quotas a product takes part in.
CREATE SEQUENCE IF NOT EXISTS zorpa_ven.sq_cota_venda_produto;
CREATE TABLE IF NOT EXISTS zorpa_ven.cota_venda_produto (
  id_cota_venda_produto numeric PRIMARY KEY,
  sequencial_produto numeric NOT NULL,
  id_cota_venda numeric
);
CREATE INDEX IF NOT EXISTS cota_venda_produto_produto ON zorpa_ven.cota_venda_produto (sequencial_produto);

-- The columns of the product's child rows, keyed by their own sequences.
ALTER TABLE zorpa_ven.composicao
  ADD COLUMN IF NOT EXISTS sequencial_composicao numeric,
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto_filho numeric,
  ADD COLUMN IF NOT EXISTS quantidade numeric,
  ADD COLUMN IF NOT EXISTS baixa_estoque numeric,
  ADD COLUMN IF NOT EXISTS bonificado numeric,
  ADD COLUMN IF NOT EXISTS percentual_financeiro numeric,
  ADD COLUMN IF NOT EXISTS percentual_peso numeric;
ALTER TABLE zorpa_ven.composicao_rastreabilidade
  ADD COLUMN IF NOT EXISTS id_composicao_rastreabilidade numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto_filho numeric;
ALTER TABLE zorpa_ven.grupo_produto
  ADD COLUMN IF NOT EXISTS id_grupo_produto numeric,
  ADD COLUMN IF NOT EXISTS produto_substituido numeric;
ALTER TABLE zorpa_ven.produto_similar_pallet
  ADD COLUMN IF NOT EXISTS id_produto_similar_pallet numeric,
  ADD COLUMN IF NOT EXISTS sequencial_produto_filho numeric;

-- These rows keep the stand-in's key "id" beside the suite's.
DO $$
DECLARE
  t text[];
BEGIN
  FOREACH t SLICE 1 IN ARRAY ARRAY[
      ['zorpa_ven.composicao', 'sequencial_composicao'],
      ['zorpa_ven.composicao_rastreabilidade', 'id_composicao_rastreabilidade'],
      ['zorpa_ven.grupo_produto', 'id_grupo_produto'],
      ['zorpa_ven.produto_similar_pallet', 'id_produto_similar_pallet']]
  LOOP
    CONTINUE WHEN EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = t[1]::regclass AND tgname = 'chave_propria');
    EXECUTE format('CREATE TRIGGER chave_propria BEFORE INSERT OR UPDATE ON %s
                    FOR EACH ROW EXECUTE FUNCTION zorpa.chave_propria(%L)', t[1], t[2]);
  END LOOP;
END $$;
