-- The tables that configure the report module. The script runs as it stands on Oracle and on the embedded
-- database; Oracle also needs ssum.oracle.sql.

-- One row per report, detail and sub-detail.
create table treportmenu (
  c_menutype    varchar2(10),   -- the family of reports that one window shows
  c_menucode    varchar2(20),   -- unique within the menu type
  c_menuname    varchar2(200),
  c_mastermenu  varchar2(20),   -- NULL or '0' in the tree, else the code of the report that this one details
  l_orderid     number(10),     -- a detail must come before its own detail
  c_template    varchar2(200),  -- the template's file name, without directory and extension
  c_sqltext     clob            -- the SELECT, which may hold macros
);

-- The columns of a report's grid.
create table treportsearchfield (
  c_menucode     varchar2(20),
  c_fieldname    varchar2(100),
  c_fielddesc    varchar2(200),  -- the title
  l_fieldlength  number(10),     -- the width in pixels
  l_type         number(1),      -- 1 ordinary, 2 hidden, 3 not offered as a condition field
  l_orderid      number(10),     -- the footer of column 1 counts the records
  c_sumlist      varchar2(1)     -- the footer: NULL or '0' none, '1' count, '2' sum, '3' average
);

-- A report's default condition, as a condition list. One that holds free SQL opens the report at once.
create table treportcondition (
  c_menucode   varchar2(20),
  c_condition  clob
);

-- Placeholders in a report's SELECT.
create table treportsearchmacro (
  c_menucode    varchar2(20),
  c_macvar      varchar2(100),   -- the placeholder
  c_mactype     varchar2(1),     -- '1' set in the condition dialog, '2' read by a SELECT, else the default
  c_macfield    varchar2(2000),  -- type 1: the field that the dialog offers; type 2: the SELECT
  c_macdesc     varchar2(200),   -- the caption in the dialog
  c_datatype    varchar2(1),     -- '1' text, '2' number, '3' date
  c_macdefault  varchar2(2000)
);

-- The captions of coded columns, for the grids and the condition dialog.
create table tqueryfieldvalue (
  c_fieldname  varchar2(100),
  c_fromtype   varchar2(1),    -- c_context is: '1' a code table's caption, '2' a SELECT of code and caption,
  c_context    varchar2(4000)  -- '3' a list, code:caption;code:caption
);

-- Code tables. Table 1300 of TELMORA names the menu types; 1005 and 1006 of TA are the identity types.
create table tdictionary (
  c_sysname   varchar2(20),
  l_keyno     number(10),    -- the number of the code table
  c_keyvalue  varchar2(40),  -- '#' marks the row that holds the table's own caption
  c_caption   varchar2(200),
  c_memo      varchar2(500)
);

create table tsysparameter (
  c_sysname    varchar2(20),
  c_class      varchar2(40),
  c_item       varchar2(100),
  c_value      varchar2(2000),
  c_cryptflag  varchar2(2)  -- '1', '2' or '12': the value is enciphered, and reads as empty
);

create table fm_user (
  c_usercode  varchar2(40),
  c_username  varchar2(100)
);

-- Each user's columns, by grid.
create table tquerygridset (
  c_operator   varchar2(40),   -- a user code, 'Default' (shared by all) or 'system' (the fallback)
  c_gridname   varchar2(100),  -- the menu code, a full stop and the grid's name
  c_fieldname  varchar2(100),
  l_index      number(10),     -- from 0
  c_visible    varchar2(1),
  l_width      number(10)
);

-- Each user's style, by grid.
create table tqueryotherset (
  c_operator  varchar2(40),
  c_gridname  varchar2(100),
  c_item      varchar2(40),  -- 'FixCol', 'ListSum' or 'RowSelect'
  c_value     varchar2(100)
);

-- The operation log, written when the parameter OrvLogEvent lists the item 2.
create table torvoplog (
  l_opid        number(18) primary key,
  d_optime      date,
  c_usercode    varchar2(40),
  c_opcontent   varchar2(4000),
  c_machine     varchar2(255),
  c_ipaddr      varchar2(64),
  c_osusername  varchar2(100),
  c_opflag      varchar2(2),
  c_opobject    varchar2(40),
  c_reference1  varchar2(200),
  c_reference2  varchar2(200)
);

create sequence seq_torvoplog;
