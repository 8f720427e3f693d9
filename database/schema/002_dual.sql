-- Oracle's one-row DUAL, updatable ("UPDATE DUAL SET DUMMY = DUMMY" is the
-- harmless modify statement of a cached dataset). It sits in public, ahead
-- of orafce's read-only view on the search path.
CREATE TABLE public.dual (
  dummy varchar(1)
);
CREATE UNIQUE INDEX dual_one_row ON public.dual ((true));
INSERT INTO public.dual VALUES ('X');
REVOKE INSERT, DELETE ON public.dual FROM zorpa_user;
