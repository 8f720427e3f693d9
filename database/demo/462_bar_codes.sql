-- EAN contracts of the demo company: a thousand product codes each, from the
-- first code of the product range.
INSERT INTO zorpa_mat.ean_homologado (id_ean_homologado, codigo_empresa, contrato, faixa_produto_inicial,
                                      faixa_produto_final) VALUES
  (1, 1, '789123401', 100000, 100999),
  (2, 1, '789123402', 101000, 101999),
  (3, 1, '789123403', 102000, 102999);

-- Internal-use and shipping GTINs of the first beef cuts.
INSERT INTO zorpa_ven.produto_ean (id_produto_ean, sequencial_produto, codigo_empresa, codigo_ean, padrao)
SELECT nextval('zorpa_ven.sq_produto_ean'), p.sequencial_produto, 1, '1' || p.codigo_barra, '14'
  FROM zorpa_ven.produto p
 WHERE p.codigo_produto BETWEEN 100001 AND 100005;
INSERT INTO zorpa_ven.produto_ean (id_produto_ean, sequencial_produto, codigo_empresa, codigo_ean, padrao)
SELECT nextval('zorpa_ven.sq_produto_ean'), p.sequencial_produto, 2, 'INT-' || p.codigo_produto, 'UI'
  FROM zorpa_ven.produto p
 WHERE p.codigo_produto BETWEEN 100001 AND 100003;
