-- PostgreSQL only: the schema vintrel with the collation, the storage domains and the functions every
-- procedure may use; the same functions exist on SQLite (hospitaldb/ScalarFunctions.cpp).
-- Functions that return text are written in PL/pgSQL, so the collation of their result is the one of
-- their arguments, as with any built-in function.

CREATE SCHEMA vintrel;

-- Text compared without regard to case (and, for prefix ranges, with U+FFFF above every letter).
CREATE COLLATION vintrel.nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);

-- Storage forms: money in millionths, date-times as ISO text, flags as 0/1.
CREATE DOMAIN vintrel.amount AS bigint;
CREATE DOMAIN vintrel.datetime AS text;
CREATE DOMAIN vintrel.flag AS integer;

-- The server clock: a time a test fixed for this connection, else the server's local time.
CREATE FUNCTION vintrel.getdate() RETURNS text LANGUAGE sql STABLE
AS $$ SELECT COALESCE(NULLIF(current_setting('vintrel.clock', true), ''),
                      to_char(localtimestamp(0), 'YYYY-MM-DD HH24:MI:SS')) $$;

-- Millionths of an amount: integers are millionths already; a fractional number is an amount.
CREATE FUNCTION vintrel.to_money(x bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT x $$;
CREATE FUNCTION vintrel.to_money(x numeric) RETURNS bigint LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN x = trunc(x) THEN x::bigint ELSE round(x * 1000000)::bigint END $$;
CREATE FUNCTION vintrel.to_money(x text) RETURNS bigint LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text := btrim(x COLLATE "C");
BEGIN
    IF x IS NULL THEN
        RETURN NULL;
    END IF;
    IF t = '' THEN
        RETURN 0;
    END IF;
    IF t !~ '^[-+]?([0-9]{1,3}(,[0-9]{3})+|[0-9]*)(\.[0-9]*)?$' OR t ~ '^[-+]?\.?$' THEN
        RAISE EXCEPTION 'Cannot convert ''%'' to money.', x USING ERRCODE = '22018';
    END IF;
    RETURN round(replace(t, ',', '')::numeric * 1000000)::bigint;
END $$;

-- ISO text of the program's date texts: ISO, yyyy/mm/dd, mm/dd/yyyy (or yy), each with an optional
-- time h:mm[:ss] [AM|PM]; "" and null give null.
CREATE FUNCTION vintrel.to_date(x text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text := btrim(x COLLATE "C");
    y int; mo int; d int; h int := 0; mi int := 0; s int := 0;
BEGIN
    IF t IS NULL OR t = '' THEN
        RETURN NULL;
    END IF;
    -- The stored form itself (every date column and getdate()) is checked without the capturing
    -- match below, which costs milliseconds a call and is run for every row of a listing.
    IF t ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}:[0-9]{2})?$' THEN
        y := substr(t, 1, 4)::int; mo := substr(t, 6, 2)::int; d := substr(t, 9, 2)::int;
        IF length(t) > 10 THEN
            h := substr(t, 12, 2)::int; mi := substr(t, 15, 2)::int; s := substr(t, 18, 2)::int;
        END IF;
        IF y >= 1 AND mo BETWEEN 1 AND 12 AND d >= 1
           AND d <= extract(day FROM make_date(y, mo, 1) + interval '1 month' - interval '1 day')
           AND h < 24 AND mi < 60 AND s < 60 THEN
            RETURN CASE WHEN length(t) > 10 THEN t ELSE t || ' 00:00:00' END;
        END IF;
    END IF;
    RETURN vintrel.to_date_parsed(t, x);
END $$;

-- The other forms of to_date: t is x without its surrounding blanks.
CREATE FUNCTION vintrel.to_date_parsed(t text, x text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    m text[];
    y int; mo int; d int; h int := 0; mi int := 0; s int := 0;
BEGIN
    m := regexp_match(t, '^(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:[T ]+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?\s*([AaPp][Mm])?)?$');
    IF m IS NOT NULL THEN
        y := m[1]::int; mo := m[2]::int; d := m[3]::int;
    ELSE
        m := regexp_match(t, '^(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$');
        IF m IS NULL THEN
            RAISE EXCEPTION 'Cannot convert ''%'' to a date.', x USING ERRCODE = '22007';
        END IF;
        mo := m[1]::int; d := m[2]::int; y := m[3]::int;
        IF length(m[3]) = 2 THEN
            y := y + CASE WHEN y < 30 THEN 2000 ELSE 1900 END;
        END IF;
    END IF;
    IF m[4] IS NOT NULL THEN
        h := m[4]::int; mi := m[5]::int; s := COALESCE(m[6], '0')::int;
        IF upper(m[7]) = 'PM' AND h < 12 THEN
            h := h + 12;
        ELSIF upper(m[7]) = 'AM' AND h = 12 THEN
            h := 0;
        END IF;
    END IF;
    RETURN to_char(make_timestamp(y, mo, d, h, mi, s), 'YYYY-MM-DD HH24:MI:SS');
EXCEPTION
    WHEN datetime_field_overflow OR invalid_datetime_format THEN
        RAISE EXCEPTION 'Cannot convert ''%'' to a date.', x USING ERRCODE = '22007';
END $$;

CREATE FUNCTION vintrel.add_days(d text, n bigint) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT to_char(vintrel.to_date(d)::timestamp + n * interval '1 day', 'YYYY-MM-DD HH24:MI:SS') $$;

CREATE FUNCTION vintrel.age_years(birth text, at text) RETURNS bigint LANGUAGE sql IMMUTABLE
AS $$ SELECT date_part('year', age(vintrel.to_date(at)::timestamp::date,
                                   vintrel.to_date(birth)::timestamp::date))::bigint $$;

CREATE FUNCTION vintrel.days_between(a text, b text) RETURNS bigint LANGUAGE sql IMMUTABLE
AS $$ SELECT (vintrel.to_date(b)::timestamp::date - vintrel.to_date(a)::timestamp::date)::bigint $$;

CREATE FUNCTION vintrel.money_text(m bigint) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT round(m::numeric / 1000000, 2)::text $$;

CREATE FUNCTION vintrel.is_digits(t text) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN t COLLATE "C" ~ '^[0-9]+$' THEN 1 ELSE 0 END $$;

CREATE FUNCTION vintrel.instr(t text, part text) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT strpos(t COLLATE "C", part COLLATE "C") $$;

CREATE FUNCTION vintrel.contains_text(t text, part text) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN strpos(upper(t COLLATE "C"), upper(part COLLATE "C")) > 0 THEN 1 ELSE 0 END $$;

CREATE FUNCTION vintrel.starts_text(t text, part text) RETURNS integer LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN starts_with(upper(t COLLATE "C"), upper(part COLLATE "C")) THEN 1 ELSE 0 END $$;

CREATE FUNCTION vintrel.prefix_end(p text) RETURNS text LANGUAGE plpgsql IMMUTABLE
AS $$ BEGIN RETURN p || chr(65535); END $$;

-- A typed name search "LAST" or "LAST, FIRST" as an index range over (last name, first name).
CREATE FUNCTION vintrel.search_last(t text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    x text := btrim(COALESCE(t, ''), ' ');
BEGIN
    IF strpos(x COLLATE "C", ',') > 0 THEN
        RETURN btrim(substr(x, 1, strpos(x COLLATE "C", ',') - 1), ' ');
    END IF;
    RETURN x;
END $$;

CREATE FUNCTION vintrel.search_first(t text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    x text := btrim(COALESCE(t, ''), ' ');
BEGIN
    IF strpos(x COLLATE "C", ',') > 0 THEN
        RETURN btrim(substr(x, strpos(x COLLATE "C", ',') + 1), ' ');
    END IF;
    RETURN '';
END $$;

CREATE FUNCTION vintrel.search_last_end(t text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF strpos(COALESCE(t, '') COLLATE "C", ',') > 0 THEN
        RETURN vintrel.search_last(t);
    END IF;
    RETURN vintrel.prefix_end(vintrel.search_last(t));
END $$;

CREATE FUNCTION vintrel.search_first_end(t text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF strpos(COALESCE(t, '') COLLATE "C", ',') > 0 THEN
        RETURN vintrel.prefix_end(vintrel.search_first(t));
    END IF;
    RETURN '';
END $$;

-- group_concat(text, separator): the texts of a group joined, nulls left out, as SQLite's aggregate.
CREATE FUNCTION vintrel.group_concat_step(joined text, item text, separator text) RETURNS text LANGUAGE sql IMMUTABLE
AS $$ SELECT CASE WHEN item IS NULL THEN joined WHEN joined IS NULL THEN item ELSE joined || separator || item END $$;
CREATE AGGREGATE vintrel.group_concat(text, text) (SFUNC = vintrel.group_concat_step, STYPE = text);
