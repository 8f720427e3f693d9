-- Oracle converts numbers and dates to text wherever text is expected; the
-- library relies on it in LIKE searches and Upper()/Lower() of any column.
-- These overloads sit in public, ahead of pg_catalog on the search path.

-- The session's numbers, as the suite's sessions set them (Brazil's): the
-- decimal character and the group separator (the decimal comma, the point
-- between thousands) and the currency symbol. Numbers written as text, the
-- G, D and L of TO_CHAR's formats and TO_NUMBER all take them from here.
-- Strict, as the functions that the planner inlines must be to call them.
CREATE FUNCTION public.oracle_numeric_characters() RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT ',.'::text $$;
CREATE FUNCTION public.oracle_currency() RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT 'R$'::text $$;

-- A number as Oracle writes it by default: no trailing zeros, the session's
-- decimal character, no zero before it (0.5 gives ,5; a mark in front finds
-- that zero only at the start). Plain strict string functions, so that the
-- planner inlines it: a search on a number costs no function call per row,
-- and an index on it serves LIKE.
CREATE FUNCTION public.oracle_text(value numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT replace(pg_catalog.substr(replace(replace('#' || trim_scale(value)::text, '#0.', '#.'), '#-0.', '#-.'), 2),
                 '.', pg_catalog.left(public.oracle_numeric_characters(), 1))
$$;

-- TO_CHAR of a number with a number format, finished from what to_char
-- wrote with the format less its L (G and D as a point and a comma): a
-- number too large for the format is a '#' in each of its `width` places;
-- G and D are the session's characters when `separators`; with `currency`
-- the session's currency symbol comes right ahead of the number, after its
-- sign, all of it to the right of `width` places unless in fill mode (FM).
CREATE FUNCTION public.oracle_number_text(formatted text, width integer, separators boolean, currency boolean,
                                          fill_mode boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  number text;
BEGIN
  IF strpos(formatted, '#') > 0 THEN
    RETURN repeat('#', width);
  END IF;
  IF separators THEN
    formatted := translate(formatted, '.,', public.oracle_numeric_characters());
  END IF;
  IF NOT currency THEN
    RETURN formatted;
  END IF;
  number := pg_catalog.ltrim(formatted);
  IF pg_catalog.left(number, 1) IN ('-', '+') THEN
    number := pg_catalog.left(number, 1) || public.oracle_currency() || pg_catalog.substr(number, 2);
  ELSE
    number := public.oracle_currency() || number;
  END IF;
  RETURN CASE WHEN fill_mode THEN number ELSE pg_catalog.lpad(number, width) END;
END $$;

-- TO_NUMBER: text read with the session's decimal character (or a point,
-- as a bound value's text has it). Stable, not immutable: the planner works
-- out an immutable call of a literal ahead of time, and a text that is no
-- number would fail a statement where Oracle never reads it (a DECODE result
-- not returned).
CREATE FUNCTION public.oracle_to_number(value text) RETURNS numeric
LANGUAGE plpgsql STABLE STRICT AS $$
BEGIN
  RETURN CAST(translate(value, pg_catalog.left(public.oracle_numeric_characters(), 1), '.') AS numeric);
END $$;
CREATE FUNCTION public.oracle_to_number(value numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT value $$;
-- With a number format whose G and D, the session's characters, to_number
-- reads as a comma and a point.
CREATE FUNCTION public.oracle_to_number(value text, format text) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT pg_catalog.to_number(translate(value, public.oracle_numeric_characters(), '.,'), format)
$$;

-- The date format of the suite's sessions (ZORPA.SET_NLS_PARAMETERS).
CREATE FUNCTION public.oracle_default_date_format() RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT 'DD/MM/YYYY HH24:MI:SS'::text $$;

-- The session's date format (orafce.nls_date_format, set with the session's
-- national-language settings), the default when unset.
CREATE FUNCTION public.oracle_date_format() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('orafce.nls_date_format', true), ''), public.oracle_default_date_format())
$$;

-- A date as the session's date format shows it. Not declared strict (a null
-- date still gives null), so that the planner inlines it.
CREATE FUNCTION public.oracle_text(value timestamp) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT to_char(value, public.oracle_date_format()) $$;

-- to_char of a date, immutable: only ever given a format without names of
-- months or days, whose text no setting changes.
CREATE FUNCTION public.oracle_date_to_char(value timestamp, format text) RETURNS text
LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE AS 'timestamp_to_char';

-- A date in the default format: immutable, so that it can be indexed, and
-- inlined (not declared strict), so that a search costs no function call per
-- row.
CREATE FUNCTION public.oracle_date_text(value timestamp) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT public.oracle_date_to_char(value, public.oracle_default_date_format())
$$;

-- The pattern a date's default-format text must match for LIKE: the pattern
-- itself while the session shows dates in the default format, else any text.
CREATE FUNCTION public.oracle_date_pattern(pattern text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN public.oracle_date_format() = public.oracle_default_date_format() THEN pattern ELSE '%' END
$$;

-- Text as it is: with the number and date ones, what Oracle's || makes of any
-- operand.
CREATE FUNCTION public.oracle_text(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT value $$;

-- Every other number type as the numeric of its value: the integer types
-- named so that none is taken for a double, a double (and a real) to its 15
-- significant digits.
CREATE FUNCTION public.oracle_text(value smallint) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_text(CAST(value AS numeric)) $$;
CREATE FUNCTION public.oracle_text(value integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_text(CAST(value AS numeric)) $$;
CREATE FUNCTION public.oracle_text(value bigint) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_text(CAST(value AS numeric)) $$;
CREATE FUNCTION public.oracle_text(value double precision) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_text(CAST(value AS numeric)) $$;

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
-- A date matches when its text in the session's format does. Said as two
-- tests, the second settled without the text in the default format, so that
-- a trigram index on oracle_date_text answers the search in the suite's
-- sessions and a row costs one text.
CREATE FUNCTION public.oracle_like(value timestamp, pattern text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT public.oracle_date_text(value) LIKE public.oracle_date_pattern(pattern)
     AND (public.oracle_date_format() = public.oracle_default_date_format() OR public.oracle_text(value) LIKE pattern)
$$;
CREATE FUNCTION public.oracle_not_like(value timestamp, pattern text) RETURNS boolean
LANGUAGE sql STABLE AS $$ SELECT public.oracle_text(value) NOT LIKE pattern $$;

CREATE OPERATOR public.~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = public.oracle_like);
CREATE OPERATOR public.!~~ (LEFTARG = numeric, RIGHTARG = text, FUNCTION = public.oracle_not_like);
CREATE OPERATOR public.~~ (LEFTARG = timestamp, RIGHTARG = text, FUNCTION = public.oracle_like);
CREATE OPERATOR public.!~~ (LEFTARG = timestamp, RIGHTARG = text, FUNCTION = public.oracle_not_like);

-- Oracle's date arithmetic: a date plus or minus a number is the date that
-- many days later or earlier (fractions are parts of a day), to the second;
-- a date minus a date is a number of days. Ahead of pg_catalog's operators
-- on the search path, as the ones above; integer overloads so that a whole
-- number of days is not ambiguous beside orafce's operators.
CREATE FUNCTION public.oracle_date_plus(value timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CAST(value OPERATOR(pg_catalog.+) make_interval(secs => round(days * 86400)) AS timestamp(0))
$$;
CREATE FUNCTION public.oracle_date_plus(value timestamp, days integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_date_plus(value, CAST(days AS numeric)) $$;
CREATE FUNCTION public.oracle_date_plus(value timestamp, days bigint) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_date_plus(value, CAST(days AS numeric)) $$;
CREATE FUNCTION public.oracle_date_plus(days numeric, value timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_date_plus(value, days) $$;
CREATE FUNCTION public.oracle_date_plus(days integer, value timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_date_plus(value, CAST(days AS numeric)) $$;
CREATE FUNCTION public.oracle_date_minus(value timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_date_plus(value, -days) $$;
CREATE FUNCTION public.oracle_date_minus(value timestamp, days integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_date_plus(value, -CAST(days AS numeric)) $$;
CREATE FUNCTION public.oracle_date_minus(value timestamp, days bigint) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public.oracle_date_plus(value, -CAST(days AS numeric)) $$;
CREATE FUNCTION public.oracle_days_between(later timestamp, earlier timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT trim_scale(extract(epoch FROM later OPERATOR(pg_catalog.-) earlier) / 86400)
$$;
-- orafce's dates (TO_DATE, ADD_MONTHS, ...) have an operator of their own,
-- which relies on timestamp minus timestamp being an interval.
CREATE FUNCTION public.oracle_days_between(later oracle.date, earlier oracle.date) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT public.oracle_days_between(CAST(later AS timestamp), CAST(earlier AS timestamp))
$$;

CREATE OPERATOR public.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = public.oracle_date_plus);
CREATE OPERATOR public.+ (LEFTARG = timestamp, RIGHTARG = integer, FUNCTION = public.oracle_date_plus);
CREATE OPERATOR public.+ (LEFTARG = timestamp, RIGHTARG = bigint, FUNCTION = public.oracle_date_plus);
CREATE OPERATOR public.+ (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = public.oracle_date_plus);
CREATE OPERATOR public.+ (LEFTARG = integer, RIGHTARG = timestamp, FUNCTION = public.oracle_date_plus);
CREATE OPERATOR public.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = public.oracle_date_minus);
CREATE OPERATOR public.- (LEFTARG = timestamp, RIGHTARG = integer, FUNCTION = public.oracle_date_minus);
CREATE OPERATOR public.- (LEFTARG = timestamp, RIGHTARG = bigint, FUNCTION = public.oracle_date_minus);
CREATE OPERATOR public.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = public.oracle_days_between);
CREATE OPERATOR public.- (LEFTARG = oracle.date, RIGHTARG = oracle.date, FUNCTION = public.oracle_days_between);
