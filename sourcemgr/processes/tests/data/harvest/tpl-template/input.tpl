#TEMPLATE(Example,'Example templates'),FAMILY('ABC')
#EXTENSION(SaveNote,'Show a note after a save'),PROCEDURE
#PROMPT('Note text:',@s80),%NoteText,DEFAULT('Saved')
#AT(%WindowManagerMethodCodeSection,'TakeCompleted'),PRIORITY(8000)
  MESSAGE('The record was saved.','%Procedure')
#ENDAT
#AT(%DataSection)
Note:Window WINDOW('Note'),AT(,,100,40)
       BUTTON('&OK'),AT(30,20),USE(?NoteOK)
     END
#ENDAT
