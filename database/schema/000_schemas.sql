-- Schemas of the suite and the Oracle compatibility extension.
CREATE EXTENSION IF NOT EXISTS orafce;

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
