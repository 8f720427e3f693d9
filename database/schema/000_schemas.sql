-- Schemas of the suite, the Oracle compatibility extension and the trigram
-- indexes that answer the product list's "contains" searches.
CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS pg_trgm;

CREATE SCHEMA zorpa;
CREATE SCHEMA zorpa_mat;
CREATE SCHEMA zorpa_ven;
CREATE SCHEMA zorpa_fis;
CREATE SCHEMA zorpa_fin;
CREATE SCHEMA zorpa_pcp;
CREATE SCHEMA zorpa_pec;
CREATE SCHEMA zorpa_coop;
CREATE SCHEMA zorpa_ger;
CREATE SCHEMA zorpa_rh;

-- Oracle semantics first for functions orafce redefines (substr, trunc, ...),
-- after our own public objects (an updatable dual, conversion shims).
-- Role-level so that every database cloned from the template has it.
ALTER ROLE ALL SET search_path = public, oracle, pg_catalog;
