Form WINDOW('Order'),AT(,,200,100)
       ENTRY(@d6),AT(60,8),USE(ORD:Date)
       ENTRY(@s20),AT(60,14),USE(ORD:Name)
       SPIN(@n3),AT(60,20),USE(ORD:Count),RANGE(1,999)
       COMBO(@s20),AT(60,32),USE(ORD:Kind),DROP(5),FROM('Retail|Trade')
       LIST,AT(8,50,180,40),USE(?Lines),FORMAT('60L(2)|M~Item~@s20@40R(2)|M~Date~@D17@30R(2)~Qty~@n5@'),FROM(Q)
       STRING(@n10.2),AT(8,95),USE(ORD:Total)
     END
