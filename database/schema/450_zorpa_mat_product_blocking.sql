-- Blocking and unblocking of products: the reasons, the sector of a request
-- and the technical-sheet PDFs attached for the approvers.
CREATE TABLE IF NOT EXISTS zorpa_mat.motivo_bloqueio_material (
  id_motivo_bloqueio_material numeric PRIMARY KEY,
  descricao varchar(200) NOT NULL,
  ativo numeric(1) DEFAULT 1,
  tipo varchar(1) NOT NULL CHECK (tipo IN ('B', 'D'))
);
CREATE TRIGGER motivo_bloqueio_material_empty_strings BEFORE INSERT OR UPDATE ON zorpa_mat.motivo_bloqueio_material
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();

ALTER TABLE zorpa_mat.historico_bloqueio_material
  ADD COLUMN IF NOT EXISTS id_motivo_bloqueio_material numeric,
  ADD COLUMN IF NOT EXISTS setor_aprovacao varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric;

CREATE SEQUENCE IF NOT EXISTS zorpa_mat.sq_hist_bloqueio_mat_anexos;
CREATE TABLE IF NOT EXISTS zorpa_mat.hist_bloqueio_material_anexos (
  id_hist_bloqueio_mat_anexos numeric PRIMARY KEY,
  id_historico_bloqueio_material numeric NOT NULL
    REFERENCES zorpa_mat.historico_bloqueio_material ON DELETE CASCADE,
  setor_aprovacao varchar(1),
  arquivo bytea
);
CREATE INDEX IF NOT EXISTS hist_bloqueio_material_anexos_historico
  ON zorpa_mat.hist_bloqueio_material_anexos (id_historico_bloqueio_material);

-- Technical-sheet revisions await approval as the fiscal changes do.
ALTER TABLE zorpa_pcp.revisao_ficha_tecnica ADD COLUMN IF NOT EXISTS situacao_aprovacao varchar(1);

-- The sector whose changes of the material await approval: 'F' when only
-- fiscal changes are pending, 'P' when only technical-sheet revisions are,
-- null (both sectors) otherwise.
CREATE OR REPLACE FUNCTION zorpa_mat.pkg_wf_historico_bloq_produto__retorna_setor_alteracao(p_codigo_material numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  WITH pendentes AS (
    SELECT EXISTS (SELECT 1 FROM zorpa_ven.log_produto_fiscal l JOIN zorpa_ven.produto p USING (sequencial_produto)
                    WHERE p.codigo_material = p_codigo_material AND COALESCE(l.situacao_aprovacao, 'A') = 'P') fiscal,
           EXISTS (SELECT 1 FROM zorpa_pcp.revisao_ficha_tecnica r JOIN zorpa_ven.produto p USING (sequencial_produto)
                    WHERE p.codigo_material = p_codigo_material AND COALESCE(r.situacao_aprovacao, 'A') = 'P') ficha)
  SELECT CASE WHEN fiscal AND NOT ficha THEN 'F' WHEN ficha AND NOT fiscal THEN 'P' END FROM pendentes;
$$;

-- A block or unblock takes effect on the material once it is approved.
CREATE OR REPLACE FUNCTION zorpa_mat.historico_bloqueio_aplica() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF COALESCE(NEW.situacao_aprovacao, 'A') = 'A' AND NEW.tipo IN ('B', 'D') THEN
    UPDATE zorpa_mat.material SET ativo = NEW.tipo WHERE codigo_material = NEW.codigo_material;
  END IF;
  IF TG_OP = 'INSERT' AND NEW.situacao_aprovacao = 'P' THEN
    NEW.possui_solicitacao_workflow := 1;
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER historico_bloqueio_aplica BEFORE INSERT OR UPDATE OF situacao_aprovacao
  ON zorpa_mat.historico_bloqueio_material FOR EACH ROW EXECUTE FUNCTION zorpa_mat.historico_bloqueio_aplica();
