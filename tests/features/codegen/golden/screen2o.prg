* SCREEo.PRG
* Draws a screen designed in Kelvastrum; dBASE II has no colours, so
* the text is drawn in the standard colour.
* DO SCREEi then shows and reads its input fields.
ERASE
@ 0,30 SAY "CUSTOMER ENTRY"
@ 2,2 SAY "Name:"
@ 3,2 SAY "City:"
@ 5,2 SAY "Tom's " + '"' + CHR(38) + '" shop'
RETURN
