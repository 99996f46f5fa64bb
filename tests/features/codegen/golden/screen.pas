{ SCREEN.PAS
  A screen designed in Kelvastrum: ScreenPrint draws it and ScreenInput
  shows and reads its input fields; the main program runs both.
  Turbo Pascal 4.0 and later take it as it is; for Turbo Pascal 3.0
  delete the uses line. }
program Screen;

uses Crt; { Turbo Pascal 3.0: delete this line }

{ Input part: the field variables, and ScreenInput, which shows every
  field and then reads each in turn. }
const
  Name: string[12] = '';
  City: string[10] = '';

procedure ScreenInput;
var
  Typed: string[80];
begin
  TextColor(15); TextBackground(1);
  GotoXY(9, 3); Write(Name, '':12 - Length(Name));
  GotoXY(9, 4); Write(City, '':10 - Length(City));
  Window(9, 3, 20, 3); ClrEol; ReadLn(Typed);
  Window(1, 1, 80, 25);
  if Typed <> '' then Name := Typed;
  GotoXY(9, 3); Write(Name, '':12 - Length(Name));
  Window(9, 4, 18, 4); ClrEol; ReadLn(Typed);
  Window(1, 1, 80, 25);
  if Typed <> '' then City := Typed;
  GotoXY(9, 4); Write(City, '':10 - Length(City));
end;

{ Print part: ScreenPrint draws every character of the screen outside
  the input fields. }
procedure ScreenPrint;
begin
  TextColor(15); TextBackground(0);
  GotoXY(31, 1); Write('CUSTOMER ENTRY');
  TextColor(7);
  GotoXY(3, 3); Write('Name:');
  GotoXY(3, 4); Write('City:');
  TextColor(14 + Blink);
  GotoXY(3, 6); Write('Tom''s "&" shop');
end;

begin
  TextColor(7); TextBackground(0); ClrScr;
  ScreenPrint;
  ScreenInput;
end.
