-- What the library frame reads and calls: the host's session rows, the
-- suite's configuration, the companies' logos, the per-session IN-lists and
-- accounting inconsistencies, the integration switches, and the server
-- packages PKG_ZORPA, PKG_ERRO and PKG_INCONSISTENCIA_CONTABIL.

-- The role the library enables after it connects by itself.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zorpa_user') THEN
    CREATE ROLE zorpa_user NOLOGIN;
  END IF;
END $$;
GRANT USAGE ON SCHEMA zorpa, zorpa_mat, zorpa_ven, zorpa_fis, zorpa_fin, zorpa_pcp, zorpa_pec TO zorpa_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA zorpa, zorpa_mat, zorpa_ven, zorpa_fis, zorpa_fin, zorpa_pcp, zorpa_pec
  GRANT ALL ON TABLES TO zorpa_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA zorpa, zorpa_mat, zorpa_ven, zorpa_fis, zorpa_fin, zorpa_pcp, zorpa_pec
  GRANT ALL ON SEQUENCES TO zorpa_user;

-- Rows the host writes before DBSync ("*BDE*" + parameter name).
CREATE TABLE zorpa.zorpa_session (
  name    varchar(100) NOT NULL,
  c_value varchar(4000),
  n_value numeric(10)
);

-- The suite's configuration: one row; each subsystem adds its columns.
CREATE TABLE zorpa.config_zorpa (
  codigo_config numeric(10) PRIMARY KEY DEFAULT 1
);
INSERT INTO zorpa.config_zorpa DEFAULT VALUES;

ALTER TABLE zorpa_fis.empresa ADD COLUMN logotipo bytea;

-- The key of this database session, for rows no other session may see:
-- the backend's pid and start time (a pid alone is reused).
CREATE FUNCTION zorpa.sessao_atual() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT pg_backend_pid()::text || '@' || extract(epoch FROM a.backend_start)::text
  FROM pg_stat_get_activity(pg_backend_pid()) a
$$;

-- Temporary IN-lists, private to the session that writes them.
CREATE TABLE zorpa.clausula_in_sessao (
  sessao   text NOT NULL DEFAULT zorpa.sessao_atual(),
  chave    numeric(10) NOT NULL,
  numero   numeric,
  data     timestamp(0),
  caracter varchar(4000)
);
CREATE INDEX clausula_in_sessao_chave ON zorpa.clausula_in_sessao (sessao, chave);
CREATE VIEW zorpa.clausula_in AS
  SELECT chave, numero, data, caracter FROM zorpa.clausula_in_sessao
  WHERE sessao = zorpa.sessao_atual();

-- Accounting inconsistencies recorded for this session's failed accounting.
CREATE TABLE zorpa_fis.inconsistencia_contabilizacao_sessao (
  sessao         text NOT NULL DEFAULT zorpa.sessao_atual(),
  codigo_empresa numeric(10),
  data           timestamp(0),
  chave          numeric(15),
  especie        varchar(10),
  documento      varchar(30),
  descricao_erro varchar(4000)
);
CREATE VIEW zorpa_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM zorpa_fis.inconsistencia_contabilizacao_sessao
  WHERE sessao = zorpa.sessao_atual();

-- What the online accounting found wrong, waiting to be recorded by
-- grava_inconsistencia.
CREATE TABLE zorpa_fis.inconsistencia_contabil_pendente (
  codigo_empresa numeric(10),
  data           timestamp(0),
  chave          numeric(15),
  especie        varchar(10),
  documento      varchar(30),
  descricao_erro varchar(4000)
);

-- Texts the error package shows for raw error texts that contain `trecho`.
CREATE TABLE zorpa.mensagem_erro (
  trecho   varchar(400) PRIMARY KEY,
  mensagem varchar(4000) NOT NULL
);

-- Integration switches: an API with its address and credentials, and its resources.
CREATE TABLE zorpa_mat.integracao_api (
  id_integracao_api numeric(10) PRIMARY KEY,
  nome              varchar(100) NOT NULL,
  url               varchar(400),
  usuario           varchar(100),
  senha             varchar(100)
);
CREATE TABLE zorpa_mat.integracao_recurso (
  id_integracao_recurso numeric(10) PRIMARY KEY,
  id_integracao_api     numeric(10) NOT NULL REFERENCES zorpa_mat.integracao_api,
  nome_recurso          varchar(100) NOT NULL,
  stored_procedure      varchar(200),
  frequencia            numeric(10),
  id_job                numeric(10),
  ponteiro_integracao   timestamp(0),
  ultima_mensagem       varchar(4000),
  resolve_automatico    numeric(1)
);

-- Oracle keeps no empty texts.
DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['zorpa.zorpa_session', 'zorpa.clausula_in_sessao',
                           'zorpa_fis.inconsistencia_contabilizacao_sessao', 'zorpa_fis.inconsistencia_contabil_pendente',
                           'zorpa_mat.integracao_api', 'zorpa_mat.integracao_recurso'] LOOP
    EXECUTE format('CREATE TRIGGER empty_strings BEFORE INSERT OR UPDATE ON %s
                    FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings()', t);
  END LOOP;
END $$;

GRANT ALL ON ALL TABLES IN SCHEMA zorpa, zorpa_mat, zorpa_ven, zorpa_fis, zorpa_fin, zorpa_pcp, zorpa_pec TO zorpa_user;

-- PKG_ZORPA: the session's current company.
CREATE FUNCTION zorpa.pkg_zorpa__set_empresa(empresa numeric) RETURNS void LANGUAGE sql AS $$
  SELECT set_config('zorpa.empresa', empresa::text, false)
$$;
CREATE FUNCTION zorpa.pkg_zorpa__get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('zorpa.empresa', true), '')::numeric
$$;

-- The server's national-language settings of the session.
CREATE FUNCTION zorpa.set_nls_parameters() RETURNS void LANGUAGE sql AS $$
  SELECT set_config('datestyle', 'ISO, DMY', false);
$$;

-- PKG_ERRO: the text a user reads for a raw error text.
CREATE FUNCTION zorpa.pkg_erro__mensagem_erro(texto text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT m.mensagem FROM zorpa.mensagem_erro m
     WHERE strpos(texto, m.trecho) > 0 ORDER BY length(m.trecho) DESC LIMIT 1),
    texto)
$$;

-- PKG_INCONSISTENCIA_CONTABIL.
CREATE FUNCTION zorpa_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void LANGUAGE sql AS $$
  INSERT INTO zorpa_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM zorpa_fis.inconsistencia_contabil_pendente;
$$;
CREATE FUNCTION zorpa_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void LANGUAGE sql AS $$
  DELETE FROM zorpa_fis.inconsistencia_contabil_pendente;
$$;
