* SCREEi.PRG
* Shows and reads the input fields of a screen designed in Kelvastrum
* (DO SCREEo draws the screen).
* A field variable the calling program has not made is made here,
* public and blank, as long as its field.
SET TALK OFF
SET STATUS OFF
SET SCOREBOARD OFF
IF TYPE("Name") = "U"
   PUBLIC Name
   STORE SPACE(12) TO Name
ENDIF
IF TYPE("City") = "U"
   PUBLIC City
   STORE SPACE(10) TO City
ENDIF
SET COLOR TO W/N,W+/B
@ 2,8 GET Name
@ 3,8 GET City
READ
SET COLOR TO
RETURN
