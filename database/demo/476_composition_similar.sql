-- The fresh sausage (100157) made of pork shoulder, belly and salt from the
-- main cold chamber, carrying the traceability of the two cuts; the chilled
-- vacuum-packed picanha (100049) with its similar products and the products
-- that may share its pallet.
UPDATE zorpa_ven.produto SET romaneio_composicao = 1 WHERE codigo_produto = 100157;

INSERT INTO zorpa_ven.composicao (sequencial_composicao, codigo_almoxarifado, sequencial_produto,
                                  sequencial_produto_filho, quantidade, baixa_estoque, bonificado,
                                  percentual_financeiro, percentual_peso)
SELECT nextval('zorpa_ven.sq_composicao'), 1, p.sequencial_produto, f.sequencial_produto, v.quantidade, 1, 0,
       v.financeiro, v.peso
  FROM zorpa_ven.produto p, zorpa_ven.produto f,
       (VALUES (100135, 0.70, 62.5, 70), (100147, 0.25, 30, 25), (100177, 0.05, 7.5, 5))
         v(componente, quantidade, financeiro, peso)
 WHERE p.codigo_produto = 100157 AND f.codigo_produto = v.componente;

INSERT INTO zorpa_ven.composicao_rastreabilidade (id_composicao_rastreabilidade, sequencial_produto,
                                                  sequencial_produto_filho)
SELECT nextval('zorpa_ven.sq_composicao_rastreabilidade'), p.sequencial_produto, f.sequencial_produto
  FROM zorpa_ven.produto p, zorpa_ven.produto f
 WHERE p.codigo_produto = 100157 AND f.codigo_produto IN (100135, 100147);

INSERT INTO zorpa_ven.grupo_produto (id_grupo_produto, sequencial_produto, produto_substituido)
SELECT nextval('zorpa_ven.sq_grupo_produto'), p.sequencial_produto, f.sequencial_produto
  FROM zorpa_ven.produto p, zorpa_ven.produto f
 WHERE p.codigo_produto = 100049 AND f.codigo_produto IN (100050, 100051);

INSERT INTO zorpa_ven.produto_similar_pallet (id_produto_similar_pallet, sequencial_produto, sequencial_produto_filho)
SELECT nextval('zorpa_ven.sq_produto_similar_pallet'), p.sequencial_produto, f.sequencial_produto
  FROM zorpa_ven.produto p, zorpa_ven.produto f
 WHERE p.codigo_produto = 100049 AND f.codigo_produto IN (100052, 100055);
