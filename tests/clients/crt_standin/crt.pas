{ Stand-in for the Crt unit in the client tests.

  What the program writes goes into an 80 x 25 cell array instead of the terminal;
  keys come from the file named by CRT_KEYS; at the end the cells go to the file named
  by CRT_DUMP: 4000 bytes (character, attribute, row by row) and then a line
  "scrolls=N bells=N ended=normal" (or "ended=nokeys" when the keys ran out).
  "scrolls" counts the scrolls of windows of more than one line.

  It follows Turbo Pascal's Crt: Write takes #7, #8, #10 and #13 as bell, backspace,
  line feed and return and writes every other byte as its glyph in TextAttr; the
  cursor wraps at the window's right edge and moving past its bottom scrolls the
  window up at once (so writing the bottom-right cell scrolls); ReadLn edits a line of
  up to 127 characters (Backspace erases, Enter ends and echoes return and line feed).
  The cells start as '~' in $4E and TextAttr as $4E, so that a program that does not
  clear the screen or set its colours shows it. }
unit Crt;

{$mode objfpc}

interface

const
  Black = 0; Blue = 1; Green = 2; Cyan = 3; Red = 4; Magenta = 5; Brown = 6;
  LightGray = 7; DarkGray = 8; LightBlue = 9; LightGreen = 10; LightCyan = 11;
  LightRed = 12; LightMagenta = 13; Yellow = 14; White = 15; Blink = 128;

var
  TextAttr: Byte;

procedure GotoXY(X, Y: Integer);
function WhereX: Integer;
function WhereY: Integer;
procedure TextColor(Color: Byte);
procedure TextBackground(Color: Byte);
procedure ClrScr;
procedure ClrEol;
procedure InsLine;
procedure Window(X1, Y1, X2, Y2: Integer);
function KeyPressed: Boolean;
function ReadKey: Char;

implementation

uses SysUtils;

var
  Cells: array[0..24, 0..79, 0..1] of Byte;
  Left, Top, Right, Bottom: Integer; { the window, 0-based }
  CurX, CurY: Integer;               { the cursor, 0-based on the screen }
  Scrolls, Bells: Integer;
  Keys: AnsiString;
  KeyPos: Integer;
  Ended: AnsiString;

procedure Blank(Row, FromCol, ToCol: Integer);
var
  C: Integer;
begin
  for C := FromCol to ToCol do
  begin
    Cells[Row, C, 0] := 32;
    Cells[Row, C, 1] := TextAttr;
  end;
end;

procedure CopyRow(FromRow, ToRow: Integer);
var
  C: Integer;
begin
  for C := Left to Right do
  begin
    Cells[ToRow, C, 0] := Cells[FromRow, C, 0];
    Cells[ToRow, C, 1] := Cells[FromRow, C, 1];
  end;
end;

procedure ScrollUp;
var
  R: Integer;
begin
  for R := Top to Bottom - 1 do
    CopyRow(R + 1, R);
  Blank(Bottom, Left, Right);
  if Bottom > Top then
    Inc(Scrolls);
end;

procedure LineFeed;
begin
  if CurY < Bottom then
    Inc(CurY)
  else
    ScrollUp;
end;

procedure PutChar(C: Byte);
begin
  case C of
    7: Inc(Bells);
    8: if CurX > Left then Dec(CurX);
    10: LineFeed;
    13: CurX := Left;
  else
    Cells[CurY, CurX, 0] := C;
    Cells[CurY, CurX, 1] := TextAttr;
    Inc(CurX);
    if CurX > Right then
    begin
      CurX := Left;
      LineFeed;
    end;
  end;
end;

procedure GotoXY(X, Y: Integer);
begin
  if (X >= 1) and (Y >= 1) and (Left + X - 1 <= Right) and (Top + Y - 1 <= Bottom) then
  begin
    CurX := Left + X - 1;
    CurY := Top + Y - 1;
  end;
end;

function WhereX: Integer;
begin
  WhereX := CurX - Left + 1;
end;

function WhereY: Integer;
begin
  WhereY := CurY - Top + 1;
end;

procedure TextColor(Color: Byte);
begin
  TextAttr := (TextAttr and $70) or (Color and $8F);
end;

procedure TextBackground(Color: Byte);
begin
  TextAttr := (TextAttr and $8F) or ((Color and 7) shl 4);
end;

procedure ClrScr;
var
  R: Integer;
begin
  for R := Top to Bottom do
    Blank(R, Left, Right);
  CurX := Left;
  CurY := Top;
end;

procedure ClrEol;
begin
  Blank(CurY, CurX, Right);
end;

procedure InsLine;
var
  R: Integer;
begin
  for R := Bottom downto CurY + 1 do
    CopyRow(R - 1, R);
  Blank(CurY, Left, Right);
end;

procedure Window(X1, Y1, X2, Y2: Integer);
begin
  if (X1 < 1) or (Y1 < 1) or (X1 > X2) or (Y1 > Y2) or (X2 > 80) or (Y2 > 25) then
    Exit;
  Left := X1 - 1;
  Top := Y1 - 1;
  Right := X2 - 1;
  Bottom := Y2 - 1;
  CurX := Left;
  CurY := Top;
end;

function KeyPressed: Boolean;
begin
  KeyPressed := KeyPos < Length(Keys);
end;

function ReadKey: Char;
begin
  if KeyPos >= Length(Keys) then
  begin
    Ended := 'nokeys';
    Halt(3);
  end;
  Inc(KeyPos);
  ReadKey := Keys[KeyPos];
end;

procedure CrtOutput(var F: TextRec);
var
  I: Integer;
begin
  for I := 0 to F.BufPos - 1 do
    PutChar(Ord(F.BufPtr^[I]));
  F.BufPos := 0;
end;

procedure CrtInput(var F: TextRec);
var
  Line: AnsiString;
  C: Char;
begin
  Line := '';
  repeat
    C := ReadKey;
    if C = #13 then
      Break;
    if C = #8 then
    begin
      if Length(Line) > 0 then
      begin
        SetLength(Line, Length(Line) - 1);
        PutChar(8); PutChar(32); PutChar(8);
      end;
    end
    else if (C >= ' ') and (Length(Line) < 127) then
    begin
      Line := Line + C;
      PutChar(Ord(C));
    end;
  until False;
  PutChar(13); PutChar(10);
  Line := Line + #13#10;
  Move(Line[1], F.BufPtr^[0], Length(Line));
  F.BufPos := 0;
  F.BufEnd := Length(Line);
end;

procedure CrtNothing(var F: TextRec);
begin
end;

procedure CrtOpen(var F: TextRec);
begin
  if F.Mode = fmOutput then
  begin
    F.InOutFunc := @CrtOutput;
    F.FlushFunc := @CrtOutput;
  end
  else
  begin
    F.Mode := fmInput;
    F.InOutFunc := @CrtInput;
    F.FlushFunc := nil;
  end;
  F.CloseFunc := @CrtNothing;
end;

procedure AssignCrt(var F: Text);
begin
  Assign(F, '');
  TextRec(F).OpenFunc := @CrtOpen;
end;

procedure LoadKeys;
var
  F: file;
  Name: AnsiString;
begin
  Keys := '';
  Name := GetEnvironmentVariable('CRT_KEYS');
  if (Name = '') or not FileExists(Name) then
    Exit;
  Assign(F, Name);
  Reset(F, 1);
  SetLength(Keys, FileSize(F));
  if Length(Keys) > 0 then
    BlockRead(F, Keys[1], Length(Keys));
  Close(F);
end;

procedure Dump;
var
  F: file;
  Name, Trailer: AnsiString;
begin
  Name := GetEnvironmentVariable('CRT_DUMP');
  if Name = '' then
    Exit;
  Assign(F, Name);
  Rewrite(F, 1);
  BlockWrite(F, Cells, SizeOf(Cells));
  Trailer := Format('scrolls=%d bells=%d ended=%s'#10, [Scrolls, Bells, Ended]);
  BlockWrite(F, Trailer[1], Length(Trailer));
  Close(F);
end;

var
  R, C: Integer;

initialization
  for R := 0 to 24 do
    for C := 0 to 79 do
    begin
      Cells[R, C, 0] := Ord('~');
      Cells[R, C, 1] := $4E;
    end;
  TextAttr := $4E;
  Window(1, 1, 80, 25);
  Ended := 'normal';
  LoadKeys;
  AssignCrt(Input);
  Reset(Input);
  AssignCrt(Output);
  Rewrite(Output);

finalization
  Dump;
end.
