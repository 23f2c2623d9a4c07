-- What the compliance department has made of the quarter: suspicious cases, risk scores and list screening.

create table tsubjectlog (
  c_subjectlogid  varchar2(20) primary key,
  c_fundacco      varchar2(12),
  c_feature       varchar2(2),
  d_founddate     date,
  c_status        varchar2(1),
  c_usercode      varchar2(40),
  c_opinion       varchar2(400)
);

insert into tsubjectlog
select 'KY2024' || to_char(n, 'fm000'), c_fundacco, '0' || (n % 4 + 1), date '2024-10-08' + trunc(n / 4),
       to_char(n % 3), decode(n % 2, 0, 'auditor', 'admin'),
       decode(n % 3, 0, '已要求销售机构补充尽职调查材料',
                     1, '资金来源已核实，与客户经营情况相符',
                        '客户无法说明资金来源，已提交可疑交易报告')
  from (select l_custno / 600 n, c_fundacco from tcustomer where l_custno % 600 = 0);

create table ttranslog (
  c_translogid    varchar2(20) primary key,
  c_subjectlogid  varchar2(20),
  l_serialno      integer
);

-- The three to five largest trades of each case.
insert into ttranslog
select c_subjectlogid || '-' || place, c_subjectlogid, l_serialno
  from (select s.c_subjectlogid, s.c_status, t.l_serialno,
               row_number() over (partition by s.c_subjectlogid order by t.f_amount desc, t.l_serialno) place
          from tsubjectlog s join ttrade t on t.c_fundacco = s.c_fundacco)
 where place <= 3 + c_status;

create table tcashflow (
  c_translogid  varchar2(20),
  l_step        number(2),
  d_time        date,
  c_direction   varchar2(1),
  c_bankname    varchar2(60),
  c_bankacco    varchar2(30),
  f_amount      number(16,2)
);

-- The money of each of those trades moved in two parts, which add up to its amount.
insert into tcashflow
select l.c_translogid, step, t.d_begintime + step * 17 / 1440,
       decode(t.c_businflag, '03', 'O', 'I'),
       decode((t.l_serialno + step) % 3, 0, '青浦江银行', 1, '燕岭银行', '榕湾银行'),
       '6200 **** **** ' || to_char(t.l_serialno * step * 31 % 9973, 'fm0000'),
       decode(step, 1, round(t.f_amount * 0.6, 2), t.f_amount - round(t.f_amount * 0.6, 2))
  from ttranslog l
  join ttrade t on t.l_serialno = l.l_serialno
  cross join (select 1 step from dual union all select 2 from dual);

create table triskscore (
  c_fundacco  varchar2(12),
  l_factorno  number(2),
  c_factor    varchar2(40),
  l_score     number(3),   -- of 25
  c_basis     varchar2(200),
  d_ratedate  date
);

-- Four factors for each customer rated this quarter: 72 points or more in all are high risk, 40 medium.
with factor(no, name, medium, high) as (values
  (1, '客户特性',   '股权或控制关系较复杂',     '受益所有人难以核实'),
  (2, '地域',       '常住地与开户地不一致',     '与高风险地区有资金往来'),
  (3, '业务',       '以非面对面方式办理业务',   '交易频率明显高于同类客户'),
  (4, '行业或职业', '所在行业现金往来较多',     '交易规模与收入水平不符')
)
insert into triskscore
select c.c_fundacco, no, name,
       decode(c.c_risklevel, '3', 18, 10) + c.l_custno * (no + 6) % 83 % 8,
       decode(c.c_risklevel, '3', high, medium),
       d.d_date
  from tcustomer c
  join ttradingday d on d.l_dayno = c.l_custno % 61 + 1
  cross join factor
 where c.l_custno % 100 = 0;

create table tlisthit (
  l_serialno    number(10) primary key,
  d_date        date,
  c_fundacco    varchar2(12),
  c_listname    varchar2(60),
  f_similarity  number(5,2),
  c_status      varchar2(1)
);

insert into tlisthit
select 5000 + n, d.d_date, c_fundacco,
       decode(n % 3, 0, '制裁名单', 1, '政要名单', '内部关注名单'),
       80 + n * 731 % 2000 / 100,
       case when n > 21 then '0' when n % 7 = 0 then '2' else '1' end
  from (select l_custno / 317 n, c_fundacco from tcustomer where l_custno % 317 = 0)
  join ttradingday d on d.l_dayno = n * 2 + 3;

create table thitreview (
  l_serialno  number(10),
  l_step      number(2),
  d_time      date,
  c_usercode  varchar2(40),
  c_opinion   varchar2(400)
);

-- A hit that still waits has no review, a dismissed one two, and a reported one three.
with step(status, no, usercode, opinion) as (values
  ('1', 1, 'admin',   '仅名称相近，证件号码与名单记录不符'),
  ('1', 2, 'auditor', '复核无误，同意排除'),
  ('2', 1, 'admin',   '名称与证件号码均与名单记录相符'),
  ('2', 2, 'auditor', '复核属实，已限制账户交易'),
  ('2', 3, 'admin',   '已提交可疑交易报告')
)
insert into thitreview
select h.l_serialno, no, h.d_date + (9 + no * 2) / 24, usercode, opinion
  from tlisthit h join step on status = h.c_status;
