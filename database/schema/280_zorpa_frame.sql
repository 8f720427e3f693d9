-- What the library frame needs beyond the session state: the companies'
-- logos, the accounting inconsistencies of the session with the server
-- package PKG_INCONSISTENCIA_CONTABIL, and the integration switches.

ALTER TABLE zorpa_fis.empresa ADD COLUMN logotipo bytea;

-- Accounting inconsistencies recorded for this session's failed accounting:
-- kept under the session's token and reached through the view, so that one
-- session's clean-up never empties another's list.
CREATE TABLE zorpa_fis.inconsistencia_contabilizacao_sessao (
  sessao         text NOT NULL DEFAULT zorpa.sessao(),
  codigo_empresa numeric,
  data           timestamp(0),
  chave          numeric,
  especie        varchar(10),
  documento      varchar(30),
  descricao_erro varchar(4000)
);
REVOKE ALL ON zorpa_fis.inconsistencia_contabilizacao_sessao FROM zorpa_user;
CREATE VIEW zorpa_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM zorpa_fis.inconsistencia_contabilizacao_sessao
   WHERE sessao = zorpa.sessao();
GRANT SELECT, INSERT, DELETE ON zorpa_fis.inconsistencia_contabilizacao TO zorpa_user;

-- What the online accounting found wrong, waiting for grava_inconsistencia.
CREATE TABLE zorpa_fis.inconsistencia_contabil_pendente (
  codigo_empresa numeric,
  data           timestamp(0),
  chave          numeric,
  especie        varchar(10),
  documento      varchar(30),
  descricao_erro varchar(4000)
);

-- ZORPA_FIS.PKG_INCONSISTENCIA_CONTABIL ----------------------------------------

CREATE FUNCTION zorpa_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
  INSERT INTO zorpa_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM zorpa_fis.inconsistencia_contabil_pendente;
$$;

CREATE FUNCTION zorpa_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
  DELETE FROM zorpa_fis.inconsistencia_contabil_pendente;
$$;

-- Integration switches: an API with its address and credentials, and its
-- resources.
CREATE TABLE zorpa_mat.integracao_api (
  id_integracao_api numeric PRIMARY KEY,
  nome              varchar(100) NOT NULL,
  url               varchar(400),
  usuario           varchar(100),
  senha             varchar(100)
);
CREATE TABLE zorpa_mat.integracao_recurso (
  id_integracao_recurso numeric PRIMARY KEY,
  id_integracao_api     numeric NOT NULL REFERENCES zorpa_mat.integracao_api,
  nome_recurso          varchar(100) NOT NULL,
  stored_procedure      varchar(200),
  frequencia            numeric,
  id_job                numeric,
  ponteiro_integracao   timestamp(0),
  ultima_mensagem       varchar(4000),
  resolve_automatico    numeric(1)
);

-- Oracle has no empty strings.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['zorpa_fis.inconsistencia_contabilizacao_sessao', 'zorpa_fis.inconsistencia_contabil_pendente',
                           'zorpa_mat.integracao_api', 'zorpa_mat.integracao_recurso'] LOOP
    EXECUTE format('CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON %s
                    FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings()', t);
  END LOOP;
END $$;
