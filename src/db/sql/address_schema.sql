-- Address base: reference lists for identity documents and addresses.

CREATE TABLE doc_type (
  doc_type_id INTEGER PRIMARY KEY AUTOINCREMENT,
  doc_type_name TEXT
);
CREATE TABLE organ_passport (
  organ_passport_id INTEGER PRIMARY KEY AUTOINCREMENT,
  organ_passport_name TEXT
);
CREATE TABLE grajdanstvo (
  grajdanstvo_id INTEGER PRIMARY KEY AUTOINCREMENT,
  grajdanstvo_name TEXT
);
CREATE TABLE medicine (
  medicine_id INTEGER PRIMARY KEY AUTOINCREMENT,
  medicine_name TEXT
);
CREATE TABLE region (
  region_id INTEGER PRIMARY KEY AUTOINCREMENT,
  region_name TEXT
);
CREATE TABLE raion (
  raion_id INTEGER PRIMARY KEY AUTOINCREMENT,
  raion_name TEXT
);
CREATE TABLE nasel_punkt (
  nasel_punkt_id INTEGER PRIMARY KEY AUTOINCREMENT,
  nasel_punkt_name TEXT,
  nasel_punkt_sokr TEXT
);
CREATE TABLE nas_punkt_nazv (
  nas_punkt_nazv_id INTEGER PRIMARY KEY AUTOINCREMENT,
  nas_punkt_nazv_name TEXT
);
CREATE TABLE street (
  street_id INTEGER PRIMARY KEY AUTOINCREMENT,
  street_name TEXT
);
-- Territorial classifier. Codes are four digits when written with leading
-- zeros: the first two name the federal subject, and "<two digits>00" is the
-- subject itself.
CREATE TABLE soato_adress (
  soato_id INTEGER,
  soato_name TEXT
);
CREATE INDEX ix_soato_name ON soato_adress (soato_name);
CREATE INDEX ix_soato_id ON soato_adress (soato_id);
