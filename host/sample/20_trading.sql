-- A fund company's third quarter of 2024: 8,000 customers and 200,000 trades.
-- The column r below is a pseudo-random number, each made from the one before.

create table tfund (
  c_fundcode  varchar2(6) primary key,
  c_fundname  varchar2(60),
  f_netvalue  number(7,4)
);

insert into tfund values
  ('900001', '云杉稳健债券', 1.0832),
  ('900002', '云杉成长混合', 2.3417),
  ('900003', '云杉现金宝货币', 1.0000),
  ('900004', '云杉红利指数', 1.4265),
  ('900005', '云杉科技创新股票', 0.8759),
  ('900006', '云杉全球配置', 1.1948);

create table tagency (
  c_agencyno    varchar2(3) primary key,
  c_agencyname  varchar2(60),
  c_region      varchar2(20)
);

insert into tagency values
  ('001', '直销中心', '华东'),
  ('002', '青浦江银行', '华东'),
  ('003', '栖云证券', '华东'),
  ('004', '燕岭银行', '华北'),
  ('005', '北辰湾财富', '华北'),
  ('006', '榕湾银行', '华南'),
  ('007', '岭溪证券', '华南'),
  ('008', '锦川基金销售', '西南');

create table tcustomer (
  l_custno        integer primary key,
  c_fundacco      varchar2(12) unique,
  c_custname      varchar2(80),
  c_custtype      varchar2(1),
  c_identitytype  varchar2(1),
  c_identityno    varchar2(30),
  d_idexpiry      date,
  c_risklevel     varchar2(1),
  c_agencyno      varchar2(3),
  d_opendate      date
);

-- One customer in eleven is an institution; one in 25 is of medium risk and one in 200 of high risk.
with series(i, r) as (
  select 1, 20240701 union all select i + 1, r * 48271 % 2147483647 from series where i < 8000
)
insert into tcustomer
select i,
       to_char(9800000000 + i * 37, 'fm000000000000'),
       case when i % 11 = 0
            then substr('上海北京深圳杭州成都南京苏州', r % 7 * 2 + 1, 2)
                 || substr('澄岚屹朔沅珩砚栩霁岑翊', r % 11 + 1, 1) || substr('川禾屿杉棠舟原岳汀桥源辰泽', r % 13 + 1, 1)
                 || substr('贸易实业科技投资物流', r % 5 * 2 + 1, 2) || '有限公司'
            else substr('王李张刘陈杨黄赵吴周徐孙马朱胡郭何林罗高郑梁谢', r % 23 + 1, 1)
                 || trim(substr('志晓文建雅子思海佳明春雨国    ', r % 17 + 1, 1))
                 || substr('伟芳敏静磊军洋勇艳杰涛超霞平刚华玲辉婷', r % 19 + 1, 1)
       end,
       decode(i % 11, 0, '0', '1'),
       decode(i % 11, 0, '1', decode(r % 29, 0, '1', 1, '4', 2, '6', '0')),
       case when i % 11 = 0 then '91' || to_char(r % 1000, 'fm000') || '*********'
            when r % 29 < 3 then substr('EHP', r % 29 + 1, 1) || '****'
            else substr('310104110108440305330106510107', r % 5 * 6 + 1, 6) || '********'
       end || to_char(r % 9973, 'fm0000'),
       date '2024-08-01' + r % 7001,
       case when i % 200 = 0 then '3' when i % 25 = 0 then '2' else '1' end,
       '00' || (r % 8 + 1),
       date '2015-01-05' + r % 491 * 7 + r % 5
  from series;

create table ttradingday (
  l_dayno  integer primary key,
  d_date   date
);

-- 64 days: no weekends, and not the Mid-Autumn holiday.
with series(i) as (select 0 union all select i + 1 from series where i < 91)
insert into ttradingday (d_date)
select date '2024-07-01' + i d_date
  from series
 where i % 7 < 5 and d_date not in (date '2024-09-16', date '2024-09-17');

create table ttrade (
  l_serialno   integer primary key,
  d_date       date,
  d_begintime  date,          -- when the order was taken
  c_fundacco   varchar2(12),
  c_agencyno   varchar2(3),
  c_channel    varchar2(1),
  c_fundcode   varchar2(6),
  c_businflag  varchar2(2),
  f_amount     number(16,2),
  f_fare       number(16,2),
  f_shares     number(16,2),
  c_large      varchar2(1)    -- '1' from 500,000 yuan for a person, from 2,000,000 for an institution
);

-- 3,125 trades a day, of which about one in 500 is large.
with series(i, r) as (
  select 0, 19980323 union all select i + 1, r * 48271 % 2147483647 from series where i < 199999
),
trade as materialized (
  select i, r,
         case when r % 499 = 0 then 500000 + r % 451 * 10000
              when r % 3 = 0 then 1000 + r % 4900001 / 100
              else 1000 + r % 97 * 500
         end amount
    from series
)
insert into ttrade
select 24000001 + i,
       d.d_date,
       d.d_date + (9.5 + i % 3125 * 5.5 / 3125) / 24,
       c.c_fundacco,
       c.c_agencyno,
       decode(r % 7, 0, '1', 1, '2', 2, '2', '3'),
       f.c_fundcode,
       substr('0102020202020303030339', r % 11 * 2 + 1, 2),
       amount,
       round(amount * 0.0015, 2),
       round((amount - round(amount * 0.0015, 2)) / f.f_netvalue, 2),
       case when amount >= decode(c.c_custtype, '1', 500000, 2000000) then '1' else '0' end
  from trade
  cross join ttradingday d on d.l_dayno = trunc(i / 3125) + 1
  cross join tcustomer c on c.l_custno = r % 8000 + 1
  cross join tfund f on f.c_fundcode = '90000' || (r % 59 % 6 + 1);

create index ttrade_account on ttrade (c_fundacco);
create index ttrade_large on ttrade (d_date) where c_large = '1';
