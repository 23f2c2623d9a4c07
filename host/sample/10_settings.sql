-- The sample's users, parameters and code tables. Everything in the sample is invented, and every run makes
-- the same rows. These scripts are written for the embedded database only.

insert into fm_user (c_usercode, c_username) values
  ('admin',   '合规管理员'),
  ('auditor', '内部审计员');

insert into tsysparameter (c_sysname, c_class, c_item, c_value) values
  ('TELMORA', 'QUERNSIDE', 'OrvLogEvent',      '1,2'),  -- 2 switches the operation log on
  ('TELMORA', 'QUERNSIDE', 'EnableWriteLog',   '1'),
  ('TELMORA', 'AML',       'ReviewThreshold',  '40000');

insert into tdictionary (c_sysname, l_keyno, c_keyvalue, c_caption) values
  ('TELMORA', 1300, '#',  '报表类别'),
  ('TELMORA', 1300, '01', '反洗钱监测报表'),
  ('TELMORA', 1300, '04', '合规管理查询'),

  ('TELMORA', 2001, '#',  '业务类型'),
  ('TELMORA', 2001, '01', '认购'),
  ('TELMORA', 2001, '02', '申购'),
  ('TELMORA', 2001, '03', '赎回'),
  ('TELMORA', 2001, '39', '定期定额申购'),

  ('TELMORA', 2002, '#', '风险等级'),
  ('TELMORA', 2002, '1', '低风险'),
  ('TELMORA', 2002, '2', '中风险'),
  ('TELMORA', 2002, '3', '高风险'),

  ('TELMORA', 2003, '#',  '可疑特征'),
  ('TELMORA', 2003, '01', '短期内频繁申购赎回'),
  ('TELMORA', 2003, '02', '交易金额与身份不符'),
  ('TELMORA', 2003, '03', '资金分散转入集中转出'),
  ('TELMORA', 2003, '04', '频繁变更银行账户'),

  -- The identity lists, which :C_PERIDENTITYTYPE and :C_ORGIDENTITYTYPE stand for.
  ('TA', 1005, '#', '个人证件类型'),
  ('TA', 1005, '0', '身份证'),
  ('TA', 1005, '1', '中国护照'),
  ('TA', 1005, '4', '回乡证'),
  ('TA', 1005, '6', '外籍护照'),

  ('TA', 1006, '#', '机构证件类型'),
  ('TA', 1006, '1', '营业执照'),
  ('TA', 1006, '3', '社会团体'),
  ('TA', 1006, '7', '基金会');

-- Value lists of the three kinds: a code table, a SELECT and a literal list.
insert into tqueryfieldvalue (c_fieldname, c_fromtype, c_context) values
  ('C_BUSINFLAG', '1', '业务类型'),
  ('C_RISKLEVEL', '1', '风险等级'),
  ('C_FEATURE',   '1', '可疑特征'),
  ('C_FUNDCODE',  '2', 'select c_fundcode, c_fundname from tfund order by c_fundcode'),
  ('C_AGENCYNO',  '2', 'select c_agencyno, c_agencyname from tagency order by c_agencyno'),
  ('C_USERCODE',  '2', 'select c_usercode, c_username from fm_user order by c_usercode'),
  ('C_CUSTTYPE',  '3', '0:机构;1:个人'),
  ('C_CHANNEL',   '3', '1:柜台;2:网上交易;3:手机客户端'),
  ('C_DIRECTION', '3', 'I:转入;O:转出'),
  ('C_STATUS',    '3', '0:待核查;1:已排除;2:已上报');
