-- Roles of the suite. Roles belong to the cluster, so they are created once
-- and kept when the template is rebuilt.
--   zorpa_user  the application role every connection enables (SET ROLE)
--   "ORBUSER"   login of the demo host; Oracle reports login names in upper
--               case, so logins are created with upper-case names
SET client_min_messages = warning;

DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zorpa_user') THEN
    CREATE ROLE zorpa_user NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ORBUSER') THEN
    CREATE ROLE "ORBUSER" LOGIN;
  END IF;
END $$;

GRANT zorpa_user TO "ORBUSER";

-- Day-month-year input and ISO output on every connection of every database
-- cloned from the template; the time zone is the machine's (initdb).
ALTER ROLE ALL SET DateStyle = 'ISO, DMY';
-- A save that waits for another session's lock (two users saving the same
-- new code) ends with an error instead of waiting without end.
ALTER ROLE ALL SET lock_timeout = '20s';

-- Everything the schema files create after this one is the application's.
DO $$
DECLARE
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['public', 'zorpa', 'zorpa_mat', 'zorpa_ven', 'zorpa_fis', 'zorpa_fin',
                           'zorpa_pcp', 'zorpa_pec', 'zorpa_coop', 'zorpa_ger', 'zorpa_rh'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO zorpa_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO zorpa_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO zorpa_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT EXECUTE ON FUNCTIONS TO zorpa_user', s);
  END LOOP;
END $$;
GRANT USAGE ON SCHEMA oracle TO zorpa_user;
