-- The product stores the keys of its line, ICMS group, EFD type, genre and
-- classification; the codes the view shows follow a changed key (as the
-- suite's view shows them through the key).
CREATE FUNCTION zorpa_ven.produto_codigos_das_chaves() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  inclusao boolean := TG_OP = 'INSERT';
BEGIN
  IF (inclusao AND NEW.sequencial_linha IS NOT NULL) OR
     (NOT inclusao AND NEW.sequencial_linha IS DISTINCT FROM OLD.sequencial_linha) THEN
    NEW.codigo_linha := (SELECT codigo_linha FROM zorpa_ven.linha WHERE sequencial_linha = NEW.sequencial_linha);
  END IF;
  IF (inclusao AND NEW.sequencial_grupo_icms IS NOT NULL) OR
     (NOT inclusao AND NEW.sequencial_grupo_icms IS DISTINCT FROM OLD.sequencial_grupo_icms) THEN
    NEW.codigo_grupo_icms := (SELECT codigo_grupo_icms FROM zorpa_ven.grupo_icms
                               WHERE sequencial_grupo_icms = NEW.sequencial_grupo_icms);
  END IF;
  IF (inclusao AND NEW.id_tipo_item_efd IS NOT NULL) OR
     (NOT inclusao AND NEW.id_tipo_item_efd IS DISTINCT FROM OLD.id_tipo_item_efd) THEN
    NEW.codigo_tipo_efd := (SELECT codigo_tipo_efd FROM zorpa_fis.tipo_item_efd
                             WHERE id_tipo_item_efd = NEW.id_tipo_item_efd);
  END IF;
  IF (inclusao AND NEW.id_genero_item IS NOT NULL) OR
     (NOT inclusao AND NEW.id_genero_item IS DISTINCT FROM OLD.id_genero_item) THEN
    NEW.codigo_genero := (SELECT codigo FROM zorpa_fis.genero_item WHERE id_genero_item = NEW.id_genero_item);
  END IF;
  IF (inclusao AND NEW.id_classificacao_item_nfe IS NOT NULL) OR
     (NOT inclusao AND NEW.id_classificacao_item_nfe IS DISTINCT FROM OLD.id_classificacao_item_nfe) THEN
    NEW.codigo_classificacao := (SELECT codigo FROM zorpa_fis.classificacao_item_nfe
                                  WHERE id_classificacao_item_nfe = NEW.id_classificacao_item_nfe);
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER produto_codigos_das_chaves BEFORE INSERT OR UPDATE ON zorpa_ven.produto
  FOR EACH ROW EXECUTE FUNCTION zorpa_ven.produto_codigos_das_chaves();

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['zorpa_fis.classificacao_item_nfe', 'zorpa_pcp.grupo']
  LOOP
    EXECUTE format('CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON %s
                    FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings()', t);
  END LOOP;
END $$;
