-- Oracle converts numbers and dates to text wherever text is expected; the
-- library relies on it in LIKE searches and Upper()/Lower() of any column.
-- These overloads sit in public, ahead of pg_catalog on the search path.

-- A number as Oracle writes it by default with Brazilian settings: no
-- trailing zeros, decimal comma, no zero before the comma (0.5 gives ,5).
CREATE FUNCTION public.oracle_text(value numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT regexp_replace(replace(trim_scale(value)::text, '.', ','), '^(-?)0,', '\1,')
$$;

-- A date as the session's date format shows it (orafce.nls_date_format, set
-- with the session's national-language settings), day first when unset.
CREATE FUNCTION public.oracle_text(value timestamp) RETURNS text
LANGUAGE sql STABLE STRICT AS $$
  SELECT to_char(value, coalesce(nullif(current_setting('orafce.nls_date_format', true), ''), 'DD/MM/YYYY HH24:MI:SS'))
$$;

-- Text as it is: with the two above, what Oracle's || makes of any operand.
CREATE FUNCTION public.oracle_text(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT value $$;

CREATE FUNCTION public.upper(value numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_text(value) $$;
CREATE FUNCTION public.lower(value numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_text(value) $$;
CREATE FUNCTION public.upper(value timestamp) RETURNS text
LANGUAGE sql STABLE STRICT AS $$ SELECT public.oracle_text(value) $$;
CREATE FUNCTION public.lower(value timestamp) RETURNS text
LANGUAGE sql STABLE STRICT AS $$ SELECT public.oracle_text(value) $$;

CREATE FUNCTION public.oracle_like(value numeric, pattern text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT public.oracle_text(value) LIKE pattern $$;
CREATE FUNCTION public.oracle_not_like(value numeric, pattern text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT public.oracle_text(value) NOT LIKE pattern $$;
CREATE FUNCTION public.oracle_like(value timestamp, pattern text) RETURNS boolean
LANGUAGE sql STABLE AS $$ SELECT public.oracle_text(value) LIKE pattern $$;
CREATE FUNCTION public.oracle_not_like(value timestamp, pattern text) RETURNS boolean
LANGUAGE sql STABLE AS $$ SELECT public.oracle_text(value) NOT LIKE pattern $$;

CREATE OPERATOR public.~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = public.oracle_like);
CREATE OPERATOR public.!~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = public.oracle_not_like);
CREATE OPERATOR public.~~ (LEFTARG = timestamp, RIGHTARG = text, FUNCTION = public.oracle_like);
CREATE OPERATOR public.!~~ (LEFTARG = timestamp, RIGHTARG = text, FUNCTION = public.oracle_not_like);
