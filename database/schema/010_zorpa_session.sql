-- Session state of the suite: current company, rights per user, national-
-- language settings, error messages for users, and the frame's tables.
-- Package routines SCHEMA.PKG.ROUTINE are the functions schema.pkg__routine.

-- Session parameters the host writes before it hands over its connection
-- ("*BDE*" + name). Values include the login password: never log rows. The
-- rows live in a temporary table of the session that writes them, reached
-- through the view zorpa.zorpa_session: no other session ever sees them, and
-- none outlives its session (a host that fails after writing leaves nothing).
CREATE FUNCTION zorpa.zorpa_session_prepara() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('pg_temp.zorpa_session_linhas') IS NULL THEN
    CREATE TEMPORARY TABLE zorpa_session_linhas (
      name    varchar(100) NOT NULL,
      c_value varchar(4000),
      n_value numeric
    );
  END IF;
END $$;

CREATE FUNCTION zorpa.zorpa_session_linhas()
RETURNS TABLE (name varchar(100), c_value varchar(4000), n_value numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zorpa.zorpa_session_prepara();
  RETURN QUERY SELECT l.name, l.c_value, l.n_value FROM pg_temp.zorpa_session_linhas l;
END $$;

CREATE VIEW zorpa.zorpa_session AS SELECT * FROM zorpa.zorpa_session_linhas();

CREATE FUNCTION zorpa.zorpa_session_grava() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zorpa.zorpa_session_prepara();
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    DELETE FROM pg_temp.zorpa_session_linhas l
     WHERE l.name = OLD.name AND l.c_value IS NOT DISTINCT FROM OLD.c_value
       AND l.n_value IS NOT DISTINCT FROM OLD.n_value;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  -- Oracle has no empty strings.
  NEW.name := nullif(NEW.name, '');
  NEW.c_value := nullif(NEW.c_value, '');
  INSERT INTO pg_temp.zorpa_session_linhas VALUES (NEW.name, NEW.c_value, NEW.n_value);
  RETURN NEW;
END $$;

CREATE TRIGGER zorpa_session_grava INSTEAD OF INSERT OR UPDATE OR DELETE ON zorpa.zorpa_session
  FOR EACH ROW EXECUTE FUNCTION zorpa.zorpa_session_grava();

-- The suite's configuration: one row, read by column name.
CREATE TABLE zorpa.config_zorpa (
  ativa_cad_produto_suprimento numeric(1) DEFAULT 0,
  faixa_numerica_ativar        numeric(1) DEFAULT 0,
  faixa_numerica_produto_ini   numeric,
  faixa_numerica_produto_fim   numeric,
  validar_ean_produto          numeric(1) DEFAULT 0
);

-- Temporary IN-lists. Each session sees and deletes only its own rows: the
-- rows are kept under a token of the session (zorpa.sessao()) and reached
-- through the view zorpa.clausula_in.
CREATE FUNCTION zorpa.sessao() RETURNS text
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  token text := nullif(current_setting('zorpa.sessao', true), '');
BEGIN
  IF token IS NULL THEN
    token := gen_random_uuid()::text;
    PERFORM set_config('zorpa.sessao', token, false);
  END IF;
  RETURN token;
END $$;

CREATE TABLE zorpa.clausula_in_sessao (
  sessao    text NOT NULL DEFAULT zorpa.sessao(),
  chave     numeric NOT NULL,
  numero    numeric,
  data      timestamp(0),
  caracter  varchar(4000)
);
CREATE INDEX clausula_in_sessao_chave ON zorpa.clausula_in_sessao (sessao, chave);
REVOKE ALL ON zorpa.clausula_in_sessao FROM zorpa_user;

CREATE VIEW zorpa.clausula_in AS
  SELECT chave, numero, data, caracter
    FROM zorpa.clausula_in_sessao
   WHERE sessao = zorpa.sessao();
-- The view reads the table with its owner's rights; users reach only their rows.
GRANT SELECT, INSERT, DELETE ON zorpa.clausula_in TO zorpa_user;

-- Rights per user: 1 denies the right; no row grants everything.
CREATE TABLE zorpa.direito_usuario (
  usuario   varchar(30) PRIMARY KEY,
  no_insert numeric(1) NOT NULL DEFAULT 0,
  no_update numeric(1) NOT NULL DEFAULT 0,
  no_delete numeric(1) NOT NULL DEFAULT 0
);

-- User-facing texts for raw database messages: the first pattern (LIKE, in
-- id order) that matches the raw text gives the message.
CREATE TABLE zorpa.mensagem_erro (
  id       integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  padrao   varchar(400) NOT NULL,
  mensagem varchar(4000) NOT NULL
);
INSERT INTO zorpa.mensagem_erro (padrao, mensagem) VALUES
  ('%duplicate key value violates unique constraint%',
   'Atenção! Registro já cadastrado. Por favor verifique!'),
  ('%violates foreign key constraint%is still referenced%',
   'Atenção! O registro é usado por outros cadastros e não pode ser excluído. Por favor verifique!'),
  ('%violates foreign key constraint%',
   'Atenção! O registro informado não existe no cadastro relacionado. Por favor verifique!'),
  ('%violates not-null constraint%',
   'Atenção! Um campo obrigatório não foi preenchido. Por favor verifique!'),
  ('%violates check constraint%',
   'Atenção! Valor não permitido para o campo. Por favor verifique!'),
  ('%value too long for type%',
   'Atenção! O valor informado é maior que o tamanho do campo. Por favor verifique!'),
  ('%numeric field overflow%',
   'Atenção! O número informado é maior que o permitido para o campo. Por favor verifique!'),
  ('%invalid input syntax%',
   'Atenção! Valor inválido para o tipo do campo. Por favor verifique!'),
  ('%could not obtain lock%',
   'Atenção! O registro está sendo alterado por outro usuário. Tente novamente.'),
  ('%deadlock detected%',
   'Atenção! O registro está sendo alterado por outro usuário. Tente novamente.');

-- ZORPA.PKG_ZORPA -----------------------------------------------------------

-- The current company lives in the custom setting zorpa.empresa.
CREATE FUNCTION zorpa.pkg_zorpa__set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('zorpa.empresa', coalesce(p_empresa::text, ''), false);
END $$;

CREATE FUNCTION zorpa.pkg_zorpa__get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('zorpa.empresa', true), '')::numeric::integer
$$;

CREATE FUNCTION zorpa.pkg_zorpa__get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT no_insert FROM zorpa.direito_usuario WHERE usuario = upper(session_user)
$$;

CREATE FUNCTION zorpa.pkg_zorpa__get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT no_update FROM zorpa.direito_usuario WHERE usuario = upper(session_user)
$$;

CREATE FUNCTION zorpa.pkg_zorpa__get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT no_delete FROM zorpa.direito_usuario WHERE usuario = upper(session_user)
$$;

-- ZORPA.PKG_ERRO ------------------------------------------------------------

-- Without a matching pattern the first line of the raw text is the message.
CREATE FUNCTION zorpa.pkg_erro__mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT m.mensagem FROM zorpa.mensagem_erro m WHERE p_mensagem LIKE m.padrao ORDER BY m.id LIMIT 1),
    nullif(btrim(split_part(p_mensagem, E'\n', 1)), ''),
    'Erro desconhecido no banco de dados.')
$$;

-- ZORPA.SET_NLS_PARAMETERS ----------------------------------------------------

-- Formats of implicit date conversions; the time zone back to the server's.
CREATE FUNCTION zorpa.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  PERFORM set_config('orafce.nls_date_format', public.oracle_default_date_format(), false);
  PERFORM set_config('TimeZone', (SELECT reset_val FROM pg_settings WHERE name = 'TimeZone'), false);
END $$;

-- Oracle has no empty strings: '' written into these tables is stored as NULL.
CREATE TRIGGER clausula_in_sessao_empty_strings BEFORE INSERT OR UPDATE ON zorpa.clausula_in_sessao
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
CREATE TRIGGER direito_usuario_empty_strings BEFORE INSERT OR UPDATE ON zorpa.direito_usuario
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
