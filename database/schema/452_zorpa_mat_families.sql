-- Product families with the defaults a new product of the family takes
-- (the lines, ICMS groups and EFD item types they name are references of
-- the product register).
-- The family list names a warehouse by NOME.
ALTER TABLE zorpa_mat.almoxarifado ADD COLUMN IF NOT EXISTS nome varchar(100) GENERATED ALWAYS AS (descricao) STORED;

CREATE SEQUENCE IF NOT EXISTS zorpa_mat.sq_familia START 100;
ALTER TABLE zorpa_mat.familia
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric,
  ADD COLUMN IF NOT EXISTS classificacao_xyz varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_identificacao numeric,
  ADD COLUMN IF NOT EXISTS aplicacao_direta numeric(1),
  ADD COLUMN IF NOT EXISTS lead_time numeric,
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(6),
  ADD COLUMN IF NOT EXISTS forma_compra varchar(2),
  ADD COLUMN IF NOT EXISTS codigo_marca numeric,
  ADD COLUMN IF NOT EXISTS tipo_produto varchar(1),
  ADD COLUMN IF NOT EXISTS utiliza_produto numeric(1),
  ADD COLUMN IF NOT EXISTS sequencial_linha numeric,
  ADD COLUMN IF NOT EXISTS margem_venda numeric,
  ADD COLUMN IF NOT EXISTS metodo_conversao_unidade varchar(1),
  ADD COLUMN IF NOT EXISTS obrigatorio_controle_cota numeric(1),
  ADD COLUMN IF NOT EXISTS imprime_inventario numeric(1),
  ADD COLUMN IF NOT EXISTS lote_validade_compra numeric(1),
  ADD COLUMN IF NOT EXISTS sequencial_grupo_icms numeric,
  ADD COLUMN IF NOT EXISTS especie_volume varchar(20),
  ADD COLUMN IF NOT EXISTS id_tipo_item_efd numeric;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['zorpa_ven.linha', 'zorpa_ven.grupo_icms', 'zorpa_fis.tipo_item_efd'] LOOP
    CONTINUE WHEN EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = t::regclass AND tgname = 'empty_strings');
    EXECUTE format('CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON %s
                    FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings()', t);
  END LOOP;
END $$;
