-- The aggregate ssum joins the texts of its rows, each followed by a comma: 'a' and 'b' give 'a,b,'.
-- NULLs are skipped. Run this in sqlplus; the embedded database has ssum built in.

create or replace type ssum_state as object (
  joined varchar2(4000),

  static function ODCIAggregateInitialize(state in out ssum_state) return number,
  member function ODCIAggregateIterate(self in out ssum_state, piece in varchar2) return number,
  member function ODCIAggregateMerge(self in out ssum_state, other in ssum_state) return number,
  member function ODCIAggregateTerminate(self in ssum_state, answer out varchar2, flags in number) return number
);
/

create or replace type body ssum_state is
  static function ODCIAggregateInitialize(state in out ssum_state) return number is
  begin
    state := ssum_state(null);
    return ODCIConst.Success;
  end;

  member function ODCIAggregateIterate(self in out ssum_state, piece in varchar2) return number is
  begin
    if piece is not null then
      self.joined := self.joined || piece || ',';
    end if;
    return ODCIConst.Success;
  end;

  member function ODCIAggregateMerge(self in out ssum_state, other in ssum_state) return number is
  begin
    self.joined := self.joined || other.joined;
    return ODCIConst.Success;
  end;

  member function ODCIAggregateTerminate(self in ssum_state, answer out varchar2, flags in number) return number is
  begin
    answer := self.joined;
    return ODCIConst.Success;
  end;
end;
/

create or replace function ssum(piece varchar2) return varchar2 aggregate using ssum_state;
/
