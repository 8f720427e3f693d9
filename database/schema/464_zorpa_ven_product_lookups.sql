-- Reference tables of the product editor's lookup fields.
ALTER TABLE zorpa_mat.grupo ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;
ALTER TABLE zorpa_pec.inspecao_federal ADD COLUMN IF NOT EXISTS descricao varchar(100);

CREATE TABLE zorpa_ven.embalagem (
  id_embalagem numeric PRIMARY KEY,
  descricao varchar(100),
  peso numeric(12,3)
);
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['zorpa_ven.embalagem', 'zorpa_fis.genero_item']
  LOOP
    EXECUTE format('CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON %s
                    FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings()', t);
  END LOOP;
END $$;
