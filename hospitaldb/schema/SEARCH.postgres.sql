-- PostgreSQL only: the functions a search rechecks its index range with, run after FUNCTIONS.postgres.sql
-- (and on a server made before them, by the schema upgrade). A NOCASE column's collation ignores the
-- characters Unicode makes ignorable (controls, DEL, a zero-width space, U+180E) and folds the case of
-- every letter, so its ranges find more than SQLite's NOCASE does; these compare as SQLite's NOCASE does:
-- code point by code point, letters a-z in any case ("C" folds no other letter). Plain SQL, so a
-- statement inlines them and runs no function call for each row.

-- plain_text(t): 1 when t holds only printable ASCII characters (blank to tilde), or is null; else 0. Such a
-- text folds alike on both engines and holds no character the collation ignores, so a search rechecks the
-- rows of its range only for a text that is not plain (and runs no recheck for each row of the common one).
CREATE OR REPLACE FUNCTION vintrel.plain_text(t text) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN COALESCE(t, '') COLLATE "C" ~ '^[ -~]*$' THEN 1 ELSE 0 END $$;

-- same_text(a, b): 1 when a equals b, letters a-z in any case; else 0.
CREATE OR REPLACE FUNCTION vintrel.same_text(a text, b text) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN upper(a COLLATE "C") = upper(b COLLATE "C") THEN 1 ELSE 0 END $$;

-- starts_name(last, first, t): 1 when a typed name search t finds the name, as the range of search_last
-- and search_first holds it: "LAST" the last names that start with it, "LAST, FIRST" that last name
-- with the first names that start with FIRST (blanks around either part ignored); else 0.
CREATE OR REPLACE FUNCTION vintrel.starts_name(last text, first text, t text) RETURNS integer LANGUAGE sql
IMMUTABLE
AS $$ SELECT CASE
          WHEN strpos(COALESCE(t, '') COLLATE "C", ',') = 0
              THEN vintrel.starts_text(last, btrim(COALESCE(t, ''), ' '))
          WHEN vintrel.same_text(last, btrim(substr(t, 1, strpos(t COLLATE "C", ',') - 1), ' ')) = 1
              THEN vintrel.starts_text(first, btrim(substr(t, strpos(t COLLATE "C", ',') + 1), ' '))
          ELSE 0 END $$;
