-- Main database of the driving school. Keys are autoincrement integers named
-- <table>_id; references between tables are kept by the program.
-- Booleans are 0/1; dates are stored as ISO text by the driver.

CREATE TABLE student (
  student_id INTEGER PRIMARY KEY AUTOINCREMENT,
  gruppa_id INTEGER,
  student_family TEXT,
  student_name TEXT,
  student_otchestvo TEXT,
  student_birthday DATE,
  student_sex BOOLEAN DEFAULT 0,
  student_nationality TEXT,
  student_birth_place TEXT,
  student_birth_reg TEXT,
  student_live_region TEXT,
  student_live_raion TEXT,
  student_live_punkt TEXT,
  student_live_street TEXT,
  student_live_dom TEXT,
  student_live_korpus TEXT,
  student_live_kvartira TEXT,
  student_doc_type TEXT,
  student_doc_series TEXT,
  student_doc_number TEXT,
  student_doc_org TEXT,
  student_doc_date DATE,
  student_doc_kod TEXT,
  student_med_org TEXT,
  student_med_number TEXT,
  student_med_date DATE,
  student_med_reg TEXT,
  student_med_cat TEXT,
  student_med_akpp BOOLEAN DEFAULT 0,
  prichina_zameny_id INTEGER DEFAULT 1,
  diploma_id INTEGER DEFAULT 1,
  oplata_id INTEGER,
  roditel_id INTEGER,
  gibdd_id INTEGER,
  student_sot_phone TEXT,
  student_work_phone TEXT,
  student_email TEXT,
  student_education TEXT,
  student_job TEXT,
  student_snils TEXT,
  student_photo TEXT,
  student_about TEXT,
  student_note TEXT,
  student_trenager INTEGER,
  student_deleted BOOLEAN DEFAULT 0,
  student_del_why TEXT,
  row_version INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_student_gruppa ON student (gruppa_id);
CREATE INDEX ix_student_family ON student (student_family, student_name, student_otchestvo);
CREATE INDEX ix_student_name ON student (student_name);
CREATE INDEX ix_student_otchestvo ON student (student_otchestvo);
CREATE INDEX ix_student_doc_number ON student (student_doc_number);
CREATE INDEX ix_student_oplata ON student (oplata_id);
CREATE INDEX ix_student_diploma ON student (diploma_id);
CREATE INDEX ix_student_roditel ON student (roditel_id);
CREATE INDEX ix_student_prichina ON student (prichina_zameny_id);

CREATE TABLE gruppa (
  gruppa_id INTEGER PRIMARY KEY AUTOINCREMENT,
  gruppa_number TEXT,
  category_tc_id INTEGER,
  gruppa_start_date DATE,
  gruppa_end_date DATE,
  days_id INTEGER,
  hours_id INTEGER,
  gruppa_vid TEXT,
  gruppa_type TEXT,
  gruppa_max INTEGER DEFAULT 0,
  gruppa_arhive BOOLEAN DEFAULT 0,
  row_version INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_gruppa_number ON gruppa (gruppa_number);
CREATE INDEX ix_gruppa_category ON gruppa (category_tc_id);
CREATE INDEX ix_gruppa_arhive ON gruppa (gruppa_arhive);

CREATE TABLE days (
  days_id INTEGER PRIMARY KEY AUTOINCREMENT,
  days_pon BOOLEAN DEFAULT 0,
  days_vtor BOOLEAN DEFAULT 0,
  days_sreda BOOLEAN DEFAULT 0,
  days_chet BOOLEAN DEFAULT 0,
  days_fri BOOLEAN DEFAULT 0,
  days_subbota BOOLEAN DEFAULT 0,
  days_voskr BOOLEAN DEFAULT 0
);

CREATE TABLE hours (
  hours_id INTEGER PRIMARY KEY AUTOINCREMENT,
  hours_01_start DATETIME,
  hours_01_end DATETIME,
  hours_02_start DATETIME,
  hours_02_end DATETIME
);

CREATE TABLE category_tc (
  category_tc_id INTEGER PRIMARY KEY AUTOINCREMENT,
  category_tc_name TEXT,
  category_tc_description TEXT
);

CREATE TABLE teach_obj (
  teach_obj_id INTEGER PRIMARY KEY AUTOINCREMENT,
  teach_obj_name TEXT,
  teach_obj_sokr TEXT,
  teach_obj_cycle TEXT
);

CREATE TABLE edu_plan (
  edu_plan_id INTEGER PRIMARY KEY AUTOINCREMENT,
  category_tc_id INTEGER,
  teach_obj_id INTEGER,
  edu_plan_theory INTEGER DEFAULT 0,
  edu_plan_practice INTEGER DEFAULT 0,
  edu_plan_prom_attest INTEGER DEFAULT 0
);
CREATE INDEX ix_edu_plan_category ON edu_plan (category_tc_id);
CREATE INDEX ix_edu_plan_teach_obj ON edu_plan (teach_obj_id);

CREATE TABLE raspisanie (
  raspisanie_id INTEGER PRIMARY KEY AUTOINCREMENT,
  gruppa_id INTEGER,
  raspisanie_date DATE,
  raspisanie_time TEXT,
  raspisanie_predmet TEXT,
  raspisanie_tema_type TEXT,
  edu_plan_id INTEGER,
  prepod_fio TEXT,
  raspisanie_hour INTEGER
);
CREATE INDEX ix_raspisanie_gruppa ON raspisanie (gruppa_id, raspisanie_date);
CREATE INDEX ix_raspisanie_predmet ON raspisanie (raspisanie_predmet);

CREATE TABLE jornal (
  jornal_id INTEGER PRIMARY KEY AUTOINCREMENT,
  raspisanie_id INTEGER,
  student_id INTEGER,
  teach_obj_id INTEGER,
  student_family TEXT,
  student_name TEXT,
  student_otch TEXT,
  j_01 INTEGER, j_02 INTEGER, j_03 INTEGER, j_04 INTEGER, j_05 INTEGER,
  j_06 INTEGER, j_07 INTEGER, j_08 INTEGER, j_09 INTEGER, j_10 INTEGER,
  j_11 INTEGER, j_12 INTEGER, j_13 INTEGER, j_14 INTEGER, j_15 INTEGER,
  j_16 INTEGER, j_17 INTEGER, j_18 INTEGER, j_19 INTEGER, j_20 INTEGER,
  j_21 INTEGER, j_22 INTEGER, j_23 INTEGER, j_24 INTEGER, j_25 INTEGER
);

CREATE TABLE otsutsvoval (
  otsutsvoval_id INTEGER PRIMARY KEY,
  otsutsvoval_name TEXT,
  otsutsvoval_short TEXT
);

CREATE TABLE grafik (
  grafik_id INTEGER PRIMARY KEY AUTOINCREMENT,
  Instruktor_id INTEGER,
  car_id INTEGER DEFAULT 0,
  grafik_first_date DATE,
  grafik_time TEXT,
  grafik_pon INTEGER,
  grafik_vto INTEGER,
  grafik_sre INTEGER,
  grafik_che INTEGER,
  grafik_fri INTEGER,
  grafik_sub INTEGER,
  grafik_vos INTEGER,
  grafik_hours_id INTEGER,
  grafik_arhive BOOLEAN DEFAULT 0
);
CREATE INDEX ix_grafik_instruktor ON grafik (Instruktor_id, grafik_first_date);

CREATE TABLE grafik_hours (
  grafik_hours_id INTEGER PRIMARY KEY AUTOINCREMENT,
  grafik_hours_01 TEXT, grafik_hours_02 TEXT, grafik_hours_03 TEXT, grafik_hours_04 TEXT,
  grafik_hours_05 TEXT, grafik_hours_06 TEXT, grafik_hours_07 TEXT, grafik_hours_08 TEXT
);

CREATE TABLE prepod (
  prepod_id INTEGER PRIMARY KEY AUTOINCREMENT,
  prepod_family TEXT,
  prepod_name TEXT,
  prepod_otchestvo TEXT,
  prepod_birth_date DATE,
  prepod_sex BOOLEAN DEFAULT 1,
  prepod_education TEXT,
  prepod_edu_org TEXT,
  prepod_edu_qualif TEXT,
  prepod_edu_date DATE,
  prepod_training BOOLEAN DEFAULT 0,
  prepod_train_org TEXT,
  prepod_train_number TEXT,
  prepod_train_date DATE,
  prepod_category_tc TEXT,
  prepod_tc_date DATE,
  prepod_mobile TEXT
);
CREATE INDEX ix_prepod_family ON prepod (prepod_family);

CREATE TABLE Instruktor (
  Instruktor_id INTEGER PRIMARY KEY AUTOINCREMENT,
  Instruktor_family TEXT,
  Instruktor_name TEXT,
  Instruktor_otchestvo TEXT,
  Instruktor_birth_date DATE,
  Instruktor_sex BOOLEAN DEFAULT 1,
  Instruktor_education TEXT,
  Instruktor_edu_org TEXT,
  Instruktor_edu_date DATE,
  Instruktor_edu_qualif TEXT,
  Instruktor_training BOOLEAN DEFAULT 0,
  Instruktor_train_org TEXT,
  Instruktor_train_date DATE,
  Instruktor_train_number TEXT,
  Instruktor_category_tc TEXT,
  Instruktor_tc_date DATE,
  Instruktor_mobile TEXT,
  Instruktor_vod_ud TEXT,
  car_id INTEGER
);
CREATE INDEX ix_instruktor_family ON Instruktor (Instruktor_family);
CREATE INDEX ix_instruktor_car ON Instruktor (car_id);

CREATE TABLE car (
  car_id INTEGER PRIMARY KEY AUTOINCREMENT,
  car_number TEXT,
  car_model TEXT,
  car_kpp TEXT,
  car_year DATE,
  category_tc TEXT,
  car_osago DATE
);

CREATE TABLE SCHOOL (
  school_id INTEGER PRIMARY KEY AUTOINCREMENT,
  school_name TEXT,
  school_legal_form TEXT,
  school_short_name TEXT,
  school_legal_address TEXT,
  school_fact_adress TEXT,
  school_nas_punkt TEXT,
  school_ruk_f TEXT,
  school_ruk_n TEXT,
  school_ruk_o TEXT,
  school_ruk_f_dat TEXT,
  school_ruk_sex BOOLEAN DEFAULT 1,
  school_ruk_dolj TEXT,
  school_ruk_doc TEXT,
  school_ruk_oktmo TEXT,
  school_inn TEXT,
  school_kpp TEXT,
  school_ogrn TEXT,
  school_okpo TEXT,
  school_okved TEXT,
  school_ras_schet TEXT,
  school_bank_name TEXT,
  school_bank_bik TEXT,
  school_poluchatel TEXT,
  school_korr_schet TEXT,
  school_kbk TEXT,
  school_lic_schet TEXT,
  school_budget BOOLEAN DEFAULT 0,
  school_phone_1 TEXT,
  school_phone_2 TEXT,
  school_fax TEXT,
  school_www TEXT,
  school_email TEXT,
  license_id INTEGER DEFAULT 1
);

CREATE TABLE license (
  license_id INTEGER PRIMARY KEY AUTOINCREMENT,
  license_reg_number TEXT,
  license_series TEXT,
  license_number TEXT,
  license_date_giving DATE,
  license_life TEXT,
  license_agency TEXT
);

CREATE TABLE oplata (
  oplata_id INTEGER PRIMARY KEY AUTOINCREMENT,
  oplata_money_total INTEGER DEFAULT 0,
  oplata_num INTEGER DEFAULT 1,
  oplata_1 DATETIME, oplata_1_sum INTEGER,
  oplata_2 DATETIME, oplata_2_sum INTEGER,
  oplata_3 DATETIME, oplata_3_sum INTEGER,
  oplata_4 DATETIME, oplata_4_sum INTEGER,
  oplata_end_date DATETIME,
  row_version INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE oplata_fact (
  oplata_fact_id INTEGER PRIMARY KEY AUTOINCREMENT,
  oplata_id INTEGER,
  oplata_fact_D DATE,
  oplata_fact_S INTEGER,
  oplata_fact_VD TEXT,
  oplata_fact_ND TEXT,
  oplata_check BOOLEAN DEFAULT 0,
  row_version INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_oplata_fact_oplata ON oplata_fact (oplata_id);

CREATE TABLE spravka (
  spravka_id INTEGER PRIMARY KEY AUTOINCREMENT,
  spravka_type TEXT,
  spravka_text TEXT
);
CREATE INDEX ix_spravka_type ON spravka (spravka_type);

CREATE TABLE diploma (
  diploma_id INTEGER PRIMARY KEY AUTOINCREMENT,
  diploma_series TEXT,
  diploma_number INTEGER,
  diploma_type TEXT,
  diploma_date DATE,
  diploma_ocenka TEXT,
  exam_theory TEXT,
  exam_practice TEXT,
  diploma_theory_num INTEGER,
  diploma_pract_num INTEGER,
  diploma_num_protokol TEXT,
  diploma_date_protokol DATE
);
CREATE INDEX ix_diploma_series_number ON diploma (diploma_series, diploma_number);
CREATE INDEX ix_diploma_type ON diploma (diploma_type);

CREATE TABLE gibdd (
  gibdd_id INTEGER PRIMARY KEY AUTOINCREMENT,
  student_id INTEGER,
  prichina_zameny_id INTEGER,
  prepod_id INTEGER,
  Instruktor_id INTEGER,
  theory_num INTEGER,
  square_num INTEGER,
  city_num INTEGER
);
CREATE INDEX ix_gibdd_student ON gibdd (student_id);

CREATE TABLE prichina_zameny (
  prichina_zameny_id INTEGER PRIMARY KEY AUTOINCREMENT,
  prichina_zameny_type TEXT,
  prichina_zameny_series TEXT,
  prichina_zameny_number TEXT,
  prichina_zameny_kem TEXT,
  prichina_zameny_date DATE,
  prichina_zameny_stag DATE,
  prichina_zameny_categ TEXT,
  prichina_zameny_otmetki TEXT
);

CREATE TABLE roditel (
  roditel_id INTEGER PRIMARY KEY AUTOINCREMENT,
  roditel_family TEXT,
  roditel_name TEXT,
  roditel_otchestvo TEXT,
  roditel_type_passport TEXT,
  roditel_passport_series TEXT,
  roditel_passport_number TEXT,
  roditel_passport_kem TEXT,
  roditel_passport_kogda DATE,
  roditel_adress TEXT,
  roditel_tel_mob TEXT,
  roditel_tel_rab TEXT,
  roditel_email TEXT
);
