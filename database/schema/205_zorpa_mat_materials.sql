-- Materials: every product is also a material of the stock.
CREATE TABLE zorpa_mat.material (
  codigo_material numeric PRIMARY KEY,
  nome varchar(120),
  tipo_material varchar(3),
  codigo_unidade_medida varchar(6),
  codigo_almoxarifado numeric,
  codigo_familia numeric,
  codigo_grupo numeric,
  id_classificacao_fiscal numeric,
  id_layout_exp numeric,
  ativo varchar(1)
);
CREATE TRIGGER material_empty_strings BEFORE INSERT OR UPDATE ON zorpa_mat.material
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
