  PROGRAM
  MAP
  END
! The main window of the example
Main WINDOW('Customer &List'),AT(,,260,180),FONT('Arial',8),SYSTEM,GRAY
       MENUBAR
         MENU('&File'),USE(?FileMenu)
           ITEM('&Open...'),USE(?Open),MSG('Open a customer file')
           ITEM('E&xit'),USE(?Exit),HLP('~Exit')
         END
       END
       PROMPT('&Name:'),AT(8,8),USE(?NamePrompt)
       ENTRY(@d6),AT(60,8),USE(CUS:Since),TIP('The customer''s first order')
       LIST,AT(8,30,240,100),USE(?List),FORMAT('120L(2)|M~Name~@s30@60R(2)|M~Since~@d6@' & |
            '40R(2)|M~Total~@n10.2@'),FROM(Queue:Browse)
       BUTTON('&Save'),AT(8,140),USE(?Save),TIP('Save the customer')
       BUTTON('S&ave'),AT(60,140),USE(?SaveAgain)   ! the same text with another hot key
       STRING('Saved'),AT(8,160),USE(?Saved)
       STRING('&Save'),AT(60,160)
       STRING('Line<13,10>Next'),AT(8,170)
       STRING('-{5} Total -{5}'),AT(100,170)
     END
  CODE
  MESSAGE('Customer ' & CLIP(CUS:Name) & ' was saved!', 'Saved', ICON:Asterisk) ! not 'Done'
