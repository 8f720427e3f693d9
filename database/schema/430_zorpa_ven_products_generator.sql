-- Fills the product register with `quantidade` generated products (and their
-- materials) over the families, groups and units already present, coded
-- from `primeiro_codigo` on, or after the highest code in use. For demos and
-- benchmarks.
CREATE FUNCTION zorpa_ven.gera_produtos(quantidade integer, primeiro_codigo numeric DEFAULT 1) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  base numeric := greatest(COALESCE((SELECT max(codigo_produto) FROM zorpa_ven.produto), 0), primeiro_codigo - 1);
  familias numeric[] := ARRAY(SELECT codigo_familia FROM zorpa_mat.familia ORDER BY 1);
  grupos numeric[] := ARRAY(SELECT codigo_grupo FROM zorpa_mat.grupo ORDER BY 1);
  unidades text[] := ARRAY(SELECT codigo_unidade_medida FROM zorpa_mat.unidade_medida ORDER BY 1);
BEGIN
  IF cardinality(familias) = 0 OR cardinality(grupos) = 0 OR cardinality(unidades) = 0 THEN
    RAISE EXCEPTION 'families, groups and units are needed first';
  END IF;
  INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, codigo_familia,
                                  codigo_grupo, ativo)
  SELECT base + n, 'PRODUTO ' || (base + n), 'P', unidades[1 + n % cardinality(unidades)],
         familias[1 + n % cardinality(familias)], grupos[1 + n % cardinality(grupos)],
         CASE WHEN n % 17 = 0 THEN 'B' ELSE 'D' END
    FROM generate_series(1, quantidade) n;
  INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, codigo_familia,
      codigo_grupo, codigo_unidade_medida, codigo_almoxarifado, peso_bruto, peso_liquido, quantidade_caixa,
      dias_validade, natureza, tipo_classificacao, forma_movimentacao, movimentacao_producao, regra_saida,
      forma_recebimento, situacao_tributaria, especie_volume, codigo_identificacao, codigo_marca, codigo_linha,
      id_tipo_conservacao, codigo_barra)
  SELECT nextval('zorpa_ven.sq_produto'), base + n, base + n, 'PRODUTO ' || (base + n),
         familias[1 + n % cardinality(familias)], grupos[1 + n % cardinality(grupos)],
         unidades[1 + n % cardinality(unidades)], 1, 10 + n % 20, 9 + n % 20, 1, 30 + n % 90, 'P', 'CSO', 'C', 'A',
         'CI', 'EI', '000', 'CX', 1, 1, 1, 1, (7890000000000 + base + n)::text
    FROM generate_series(1, quantidade) n;
END $$;
