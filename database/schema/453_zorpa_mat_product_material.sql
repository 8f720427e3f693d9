-- Every product is also a material of the stock: inserting a product gives
-- its material code a material row, unblocked, unless the code has one
-- already. Blocking and unblocking act on that row; the product list reads
-- its situation there.
CREATE FUNCTION zorpa_mat.produto_cria_material() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, codigo_almoxarifado,
                                  codigo_familia, codigo_grupo, id_classificacao_fiscal, ativo)
  VALUES (NEW.codigo_material, left(NEW.descricao, 120), COALESCE(NEW.tipo, 'P'), NEW.codigo_unidade_medida,
          NEW.codigo_almoxarifado, NEW.codigo_familia, NEW.codigo_grupo, NEW.id_classificacao_fiscal, 'D')
  ON CONFLICT (codigo_material) DO NOTHING;
  RETURN NULL;
END $$;
CREATE TRIGGER produto_cria_material AFTER INSERT ON zorpa_ven.produto
  FOR EACH ROW WHEN (NEW.codigo_material IS NOT NULL) EXECUTE FUNCTION zorpa_mat.produto_cria_material();
