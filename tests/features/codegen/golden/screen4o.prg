* SCREEo.PRG
* Draws a screen designed in Kelvastrum.
* DO SCREEi then shows and reads its input fields.
SET STATUS OFF
SET SCOREBOARD OFF
SET COLOR TO W/N
CLEAR
SET COLOR TO W+/N
@ 0,30 SAY "CUSTOMER ENTRY"
SET COLOR TO W/N
@ 2,2 SAY "Name:"
@ 3,2 SAY "City:"
SET COLOR TO GR+*/N
@ 5,2 SAY "Tom's " + '"' + CHR(38) + '" shop'
SET COLOR TO
RETURN
