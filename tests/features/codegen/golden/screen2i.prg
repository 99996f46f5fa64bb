* SCREEi.PRG
* Shows and reads the input fields of a screen designed in Kelvastrum
* (DO SCREEo draws the screen).
* The STORE lines make every field variable blank; drop them to keep
* the values the calling program stored.
SET TALK OFF
SET COLON OFF
STORE "            " TO Name
STORE "          " TO City
@ 2,8 GET Name
@ 3,8 GET City
READ
RETURN
