Ask WINDOW('Question'),AT(,,120,60)
      STRING('&Save'),AT(4,4)
      BUTTON('&Save'),AT(4,20),USE(?Save)
      BUTTON('&Cancel'),AT(60,20),USE(?Cancel),TIP('Line<13,10>Next')
      STRING('={10}'),AT(4,40)
      LIST,AT(4,50,100,8),FORMAT('40L~Code~@s3@'),FROM(Q)
    END
