-- The reports. The window drills from the codes 1001, 1004, 1007, 1102 and 1103, and on to 1009, each by a
-- key column of its own, which the report and its detail must both have.

insert into treportmenu (c_menutype, c_menucode, c_mastermenu, l_orderid, c_menuname, c_template, c_sqltext) values

('01', '1001', '0', 10, '大额交易日报', 'large_trades_daily', '
  select d_date, count(*) l_count, count(distinct c_fundacco) l_customers,
         sum(decode(c_businflag, ''03'', 0, f_amount)) f_inamount,
         sum(decode(c_businflag, ''03'', f_amount, 0)) f_outamount,
         sum(f_amount) f_amount, max(f_amount) f_maxamount
    from ttrade
   where c_large = ''1''
   group by d_date
   order by d_date'),

('01', '1002', '1001', 11, '大额交易明细', 'large_trades', '
  select t.l_serialno, t.d_date, t.c_fundacco, c.c_custname, c.c_custtype, t.c_fundcode, t.c_businflag,
         t.f_amount, t.c_agencyno
    from ttrade t join tcustomer c on c.c_fundacco = t.c_fundacco
   where t.c_large = ''1''
   order by t.d_date, t.l_serialno'),

('01', '1004', '0', 20, '高风险客户交易汇总', 'high_risk_customers', '
  select c.c_fundacco, c.c_custname, c.c_custtype, c.c_agencyno, c.d_opendate, count(*) l_count,
         sum(t.f_amount) f_amount, round(avg(t.f_amount), 2) f_avgamount, max(t.d_date) d_lastdate, c.l_custno
    from tcustomer c join ttrade t on t.c_fundacco = c.c_fundacco
   where c.c_risklevel = ''3''
   group by c.c_fundacco, c.c_custname, c.c_custtype, c.c_agencyno, c.d_opendate, c.l_custno
   order by c.c_fundacco'),

('01', '1005', '1004', 21, '客户交易明细', 'customer_trades', '
  select t.l_serialno, t.c_fundacco, t.d_date, t.c_fundcode, t.c_businflag, t.c_channel, t.f_amount, t.f_fare,
         t.f_shares
    from tcustomer c join ttrade t on t.c_fundacco = c.c_fundacco
   where c.c_risklevel = ''3''
   order by c.c_fundacco, t.l_serialno'),

('01', '1007', '0', 30, '可疑交易报告', 'suspicious_cases', '
  select s.c_subjectlogid, s.d_founddate, s.c_fundacco, c.c_custname, s.c_feature, count(*) l_count,
         sum(t.f_amount) f_amount, s.c_status, s.c_usercode, s.c_opinion
    from tsubjectlog s
    join tcustomer c on c.c_fundacco = s.c_fundacco
    join ttranslog l on l.c_subjectlogid = s.c_subjectlogid
    join ttrade t on t.l_serialno = l.l_serialno
   group by s.c_subjectlogid, s.d_founddate, s.c_fundacco, c.c_custname, s.c_feature, s.c_status, s.c_usercode,
            s.c_opinion
   order by s.c_subjectlogid'),

('01', '1008', '1007', 31, '可疑交易明细', 'suspicious_trades', '
  select l.c_translogid, l.c_subjectlogid, t.l_serialno, t.d_begintime, t.c_fundcode, t.c_businflag, t.c_channel,
         t.f_amount
    from ttranslog l join ttrade t on t.l_serialno = l.l_serialno
   order by l.c_translogid'),

('01', '1009', '1008', 32, '资金流水', 'cash_flows', '
  select c_translogid, l_step, d_time, c_direction, c_bankname, c_bankacco, f_amount
    from tcashflow
   order by c_translogid, l_step'),

('01', '1102', '0', 40, '客户风险等级评定', 'risk_ratings', '
  select c.c_fundacco, c.c_custname, c.c_custtype,
         decode(c.c_custtype, ''0'', decode(c.c_identitytype, :C_ORGIDENTITYTYPE),
                                     decode(c.c_identitytype, :C_PERIDENTITYTYPE)) c_identityname,
         c.c_identityno, s.l_score, c.c_risklevel, s.d_ratedate,
         add_months(s.d_ratedate, decode(c.c_risklevel, ''3'', 6, 12)) d_nextdate
    from tcustomer c
    join (select c_fundacco, sum(l_score) l_score, max(d_ratedate) d_ratedate from triskscore group by c_fundacco) s
      on s.c_fundacco = c.c_fundacco
   order by s.l_score desc, c.c_fundacco'),

('01', '1112', '1102', 41, '风险评分明细', 'risk_scores', '
  select c_fundacco, l_factorno, c_factor, l_score, c_basis
    from triskscore
   order by c_fundacco, l_factorno'),

('01', '1103', '0', 50, '名单筛查命中', 'list_hits', '
  select h.l_serialno, h.d_date, h.c_fundacco, c.c_custname, c.c_identityno, h.c_listname, h.f_similarity,
         h.c_status
    from tlisthit h join tcustomer c on c.c_fundacco = h.c_fundacco
   order by h.l_serialno'),

('01', '1113', '1103', 51, '核查记录', 'hit_reviews', '
  select l_serialno, l_step, d_time, c_usercode, c_opinion
    from thitreview
   order by l_serialno, l_step'),

('01', '1201', '0', 60, '销售机构交易统计', 'agency_statistics', '
  select a.c_agencyname, a.c_region, t.l_count, t.f_amount, t.f_fare, t.l_reviewcount,
         round(t.l_reviewcount / t.l_count * 100, 2) f_reviewrate
    from tagency a
    join (select c_agencyno, count(*) l_count, sum(f_amount) f_amount, sum(f_fare) f_fare,
                 count(case when f_amount >= :M_THRESHOLD then 1 end) l_reviewcount
            from ttrade
           where (:M_PERIOD) and (:M_FUND) and c_businflag in (:M_BUSINESS)
           group by c_agencyno) t
      on t.c_agencyno = a.c_agencyno
   order by a.c_agencyno'),

('01', '1301', '0', 70, '全量交易流水', 'all_trades', '
  select t.l_serialno, t.d_date, t.d_begintime, t.c_fundacco, c.c_custname, c.c_custtype, c.c_risklevel,
         t.c_agencyno, t.c_channel, t.c_fundcode, t.c_businflag, t.f_amount, t.f_fare, t.f_shares
    from ttrade t join tcustomer c on c.c_fundacco = t.c_fundacco
   order by t.l_serialno'),

-- Menu type 04 offers no template export; its templates are there for the editor.
('04', '4001', '0', 10, '证件到期客户', 'expiring_ids', '
  select c_fundacco, c_custname, c_custtype, c_identityno, d_idexpiry, c_risklevel, c_agencyno
    from tcustomer
   where d_idexpiry < date ''2025-01-01''
   order by d_idexpiry, c_fundacco'),

('04', '4002', '0', 20, '操作日志', 'operation_log', '
  select l_opid, d_optime, c_usercode, c_opcontent, c_machine, c_ipaddr
    from torvoplog
   order by l_opid desc');

-- Macros of the three kinds: set in the condition dialog, read by a SELECT, and fixed.
insert into treportsearchmacro (c_menucode, c_macvar, c_mactype, c_macdesc, c_datatype, c_macdefault, c_macfield) values
  ('1201', ':M_PERIOD',    '1', '交易日期', '3', '1=1', 'D_DATE'),
  ('1201', ':M_FUND',      '1', '基金',     '1', '1=1', 'C_FUNDCODE'),
  ('1201', ':M_THRESHOLD', '2', '关注金额', '2', '0',
   'select c_value from tsysparameter where c_class = ''AML'' and c_item = ''ReviewThreshold'''),
  ('1201', ':M_BUSINESS',  '3', '业务范围', '1', '''01'', ''02'', ''03'', ''39''', null);

-- A stored condition of free SQL opens its report as soon as it is picked.
insert into treportcondition (c_menucode, c_condition) values
('1001', '[Main]
Advanced=1
[SQL]
SQLLines=1
SQL0=D_DATE >= to_date(''2024-07-01'', ''yyyy-mm-dd'')'),

('1007', '[Main]
Advanced=1
[SQL]
SQLLines=1
SQL0=D_FOUNDDATE >= to_date(''2024-10-01'', ''yyyy-mm-dd'')'),

('4001', '[Main]
Advanced=1
[SQL]
SQLLines=1
SQL0=D_IDEXPIRY >= to_date(''2024-07-01'', ''yyyy-mm-dd'')'),

-- One of rows is what the condition dialog starts with.
('1301', '[Main]
Advanced=0
[gfc20241008090000001]
FieldName=D_DATE
FieldOperator=BETWEEN
Value1=2024-09-23
Value2=2024-09-30
ConnMethod=AND
[gfc20241008090000002]
FieldName=C_RISKLEVEL
FieldOperator=IN
Value1=2,3
Value2=
ConnMethod=AND');
