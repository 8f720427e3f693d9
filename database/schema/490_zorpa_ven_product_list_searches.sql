-- Indexes of the product list's searches, one per search (or per join a
-- search on a name needs), named after it. Comparisons (=, <, >, ...) use a
-- B-tree on the column ("<>" is also asked as below or above the value: two
-- ranges of it); "Contendo", "Iniciado" and "Finalizado" (LIKE) a trigram
-- index on the text LIKE compares: the column itself, or the text a number
-- or date is written as (oracle_text, oracle_date_text). Codes of a digit or
-- two (family, group) get no trigram index: a pattern needs three characters
-- to use one; the list first looks for the code among the few the products
-- use (the views below) and reads no product when none matches. The product
-- code's own unique index, and the indexes on description and bar code,
-- serve their comparisons.

-- "Código Produto"
CREATE INDEX produto_pesquisa_codigo_texto ON zorpa_ven.produto USING gin (public.oracle_text(codigo_produto) gin_trgm_ops);
-- "Produto"
CREATE INDEX produto_pesquisa_descricao_texto ON zorpa_ven.produto USING gin (descricao gin_trgm_ops);
-- "Código Familia", and "Familia" from the families found
CREATE INDEX produto_pesquisa_familia ON zorpa_ven.produto (codigo_familia);
CREATE INDEX familia_pesquisa_nome ON zorpa_mat.familia (nome);
-- "Código Grupo", and "Grupo" from the groups found
CREATE INDEX produto_pesquisa_grupo ON zorpa_ven.produto (codigo_grupo);
CREATE INDEX grupo_pesquisa_nome ON zorpa_mat.grupo (nome);

-- The family and group codes the products use, each read from the index as
-- the first above the one before: a read a code, however many products.
CREATE VIEW zorpa_ven.v_familias_dos_produtos AS
WITH RECURSIVE codigos (codigo_familia) AS (
  SELECT min(codigo_familia) FROM zorpa_ven.produto
  UNION ALL
  SELECT (SELECT min(p.codigo_familia) FROM zorpa_ven.produto p WHERE p.codigo_familia > c.codigo_familia)
    FROM codigos c
   WHERE c.codigo_familia IS NOT NULL)
SELECT codigo_familia FROM codigos WHERE codigo_familia IS NOT NULL;

CREATE VIEW zorpa_ven.v_grupos_dos_produtos AS
WITH RECURSIVE codigos (codigo_grupo) AS (
  SELECT min(codigo_grupo) FROM zorpa_ven.produto
  UNION ALL
  SELECT (SELECT min(p.codigo_grupo) FROM zorpa_ven.produto p WHERE p.codigo_grupo > c.codigo_grupo)
    FROM codigos c
   WHERE c.codigo_grupo IS NOT NULL)
SELECT codigo_grupo FROM codigos WHERE codigo_grupo IS NOT NULL;

-- "NCM" and "Classificação Fiscal Produto", from the classifications found
CREATE INDEX produto_pesquisa_classificacao_fiscal ON zorpa_ven.produto (id_classificacao_fiscal);
CREATE INDEX classificacao_fiscal_pesquisa_ncm ON zorpa_fis.classificacao_fiscal (codigo_ncm);
CREATE INDEX classificacao_fiscal_pesquisa_codigo ON zorpa_fis.classificacao_fiscal (codigo_classificacao);
-- "Código Barra Produto"
CREATE INDEX produto_pesquisa_codigo_barra_texto ON zorpa_ven.produto USING gin (codigo_barra gin_trgm_ops);
-- "Data Criação", "Usuário Criação". A date compared (=, <, >, ...) that
-- finds few products is read from its B-tree and sorted; one that finds many
-- is read in code order, the date checked in the B-tree on code and date:
-- only the products found are read, wherever in the codes they are.
CREATE INDEX produto_pesquisa_data_criacao ON zorpa_ven.produto (data_criacao);
CREATE INDEX produto_pesquisa_codigo_data_criacao ON zorpa_ven.produto (codigo_produto, data_criacao);
CREATE INDEX produto_pesquisa_data_criacao_texto ON zorpa_ven.produto
  USING gin (public.oracle_date_text(data_criacao) gin_trgm_ops);
CREATE INDEX produto_pesquisa_usuario_criacao ON zorpa_ven.produto (usuario_criacao);
CREATE INDEX produto_pesquisa_usuario_criacao_texto ON zorpa_ven.produto USING gin (usuario_criacao gin_trgm_ops);
-- "Data Alteração", "Usuário Alteração", as the creation's
CREATE INDEX produto_pesquisa_data_alteracao ON zorpa_ven.produto (data_alteracao);
CREATE INDEX produto_pesquisa_codigo_data_alteracao ON zorpa_ven.produto (codigo_produto, data_alteracao);
CREATE INDEX produto_pesquisa_data_alteracao_texto ON zorpa_ven.produto
  USING gin (public.oracle_date_text(data_alteracao) gin_trgm_ops);
CREATE INDEX produto_pesquisa_usuario_alteracao ON zorpa_ven.produto (usuario_alteracao);
CREATE INDEX produto_pesquisa_usuario_alteracao_texto ON zorpa_ven.produto USING gin (usuario_alteracao gin_trgm_ops);

-- The approval tabs "Aguardando Aprovação" and "Reprovados": the materials
-- with a request in that state, few among all.
CREATE INDEX historico_bloqueio_material_aguardando ON zorpa_mat.historico_bloqueio_material (codigo_material)
  WHERE situacao_aprovacao = 'P';
CREATE INDEX historico_bloqueio_material_reprovado ON zorpa_mat.historico_bloqueio_material (codigo_material)
  WHERE situacao_aprovacao = 'R';
