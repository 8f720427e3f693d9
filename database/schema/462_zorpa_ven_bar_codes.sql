-- EAN contracts of the companies, the check digit of a bar code and the kind
-- of a GTIN row.

-- A contract prefixes the bar codes of the product codes in its range.
CREATE TABLE zorpa_mat.ean_homologado (
  id_ean_homologado numeric PRIMARY KEY,
  codigo_empresa numeric,
  contrato varchar(17) NOT NULL,
  faixa_produto_inicial numeric NOT NULL,
  faixa_produto_final numeric NOT NULL
);
CREATE TRIGGER ean_homologado_empty_strings BEFORE INSERT OR UPDATE ON zorpa_mat.ean_homologado
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();

-- The GTIN check digit (modulo 10, weights 3 and 1 from the right) of a code
-- without its digit; p_tipo is the GTIN length the code completes.
CREATE FUNCTION zorpa.gera_digito_barcode(p_tipo numeric, p_barcode text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  soma integer := 0;
  peso integer := 3;
  i integer;
BEGIN
  IF p_barcode IS NULL OR p_barcode !~ '^[0-9]+$' OR length(p_barcode) <> p_tipo - 1 THEN
    RAISE EXCEPTION 'Código % inválido para o padrão GTIN-%', p_barcode, p_tipo;
  END IF;
  FOR i IN REVERSE length(p_barcode)..1 LOOP
    soma := soma + substr(p_barcode, i, 1)::integer * peso;
    peso := 4 - peso;
  END LOOP;
  RETURN ((10 - soma % 10) % 10)::text;
END $$;

-- The kind is a code: '8', '12', '13', '14' or 'UI' (internal use).
ALTER TABLE zorpa_ven.produto_ean ALTER COLUMN padrao TYPE varchar(2) USING padrao::text;
