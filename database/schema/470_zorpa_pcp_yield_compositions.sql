-- Yield compositions of a product (the yield parameters): while a product
-- has one, its "Rendimento Composto" option stays set.
CREATE TABLE IF NOT EXISTS zorpa_pcp.familia_composicao_produto (
  id_familia_composicao_produto numeric PRIMARY KEY,
  sequencial_produto numeric NOT NULL,
  codigo_familia_rendimento numeric,
  percentual numeric
);
CREATE INDEX IF NOT EXISTS familia_composicao_produto_produto
  ON zorpa_pcp.familia_composicao_produto (sequencial_produto);
