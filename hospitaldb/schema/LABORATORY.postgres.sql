-- PostgreSQL only: the functions LABORATORY offers to statements (SQLite has them from C++).

-- LABORATORY.DBO.fn_LabCanCancelBilled(IdNum): 'Y' when the laboratory consents to cancelling a billed
-- charge of that admission, else null.
CREATE FUNCTION laboratory.fn_LabCanCancelBilled(id text) RETURNS text LANGUAGE sql STABLE
AS $$ SELECT 'Y'::text FROM laboratory.tbLabCancelBilled AS c WHERE c.IdNum = btrim(id) LIMIT 1 $$;
