-- What comes with data.mdb: the games, the rhyme words and the sentences.
-- Pupils and Hall_of_Fame start empty. Loaded after schema.sql.

-- The games. GameNumber is the game list's order: easy games first.
-- Key styles (droptype): Keys (letters as on a real keyboard), Plain and Blue
-- (a faint capital to match), Small (a faint small letter), Hands (left hand pink,
-- right hand green, with Split). Tile styles (dragtype): Tiles (capitals), Small
-- (small letters), Colour (each keyboard row its own colour), Hands and SmallHands
-- (capitals or small letters, coloured by hand as the Hands keys).
-- backgroundletters 0 leaves the keys blank; background 1 shows the pic pictures:
-- a thing whose name begins with the key's letter, or dots to count for a digit.
-- The pic fields follow the key index: pic1..pic25 = B..Z, pic26..pic34 = 1..9,
-- pic35 = 0, pic36 = A.
INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype,
                       backgroundletters, background, Split) VALUES
    -- drop letters on their keys, one tile at a time, by typing or dragging
    (7,  1,  'Match the letters',                        0, 'Tiles',      'Plain', 1, 0, 0),
    (2,  2,  'Drag the letters home',                    4, 'Tiles',      'Plain', 1, 0, 0),
    (26, 3,  'First letter of the picture',              0, 'Tiles',      'Keys',  1, 0, 0),
    (8,  4,  'Letters on pictures',                      0, 'Tiles',      'Plain', 1, 1, 0),
    (3,  5,  'Drag letters onto pictures',               4, 'Tiles',      'Plain', 1, 1, 0),
    (10, 6,  'Big and small letters',                    0, 'Small',      'Plain', 1, 0, 0),
    (4,  7,  'Drag small letters home',                  5, 'Small',      'Plain', 1, 0, 0),
    (14, 8,  'Rhyming words',                            0, 'Tiles',      'Keys',  1, 0, 0),
    (13, 9,  'Spell the picture',                        0, 'Tiles',      'Keys',  1, 0, 0),
    (15, 10, 'Rainbow letters',                          1, 'Colour',     'Blue',  1, 0, 0),
    (5,  11, 'Drag the rainbow letters',                 6, 'Colour',     'Blue',  1, 0, 0),
    (11, 12, 'Left hand, right hand',                    0, 'Hands',      'Hands', 1, 0, 1),
    (6,  13, 'Drag with both hands',                     7, 'Hands',      'Hands', 1, 0, 1),
    (16, 14, 'Small letters on pictures',                1, 'Small',      'Plain', 1, 1, 0),
    (24, 15, 'Drag small letters to pictures',           8, 'Small',      'Plain', 1, 1, 0),
    (17, 16, 'Both hands, small letters',                2, 'SmallHands', 'Hands', 1, 0, 1),
    (20, 17, 'Small keys, small letters',                3, 'Small',      'Small', 1, 0, 0),
    (19, 18, 'Small keys, big letters',                  2, 'Tiles',      'Small', 1, 0, 0),
    (21, 19, 'Blue keys, big letters',                   4, 'Tiles',      'Blue',  1, 0, 0),
    (25, 20, 'Sentence word hunt',                       0, 'Tiles',      'Keys',  1, 0, 0),
    (12, 21, 'Blank keyboard',                           0, 'Tiles',      'Plain', 0, 0, 0),
    (9,  22, 'Drag to the blank keyboard',               9, 'Tiles',      'Plain', 0, 0, 0),
    (18, 23, 'Blank keyboard, small letters',            2, 'Small',      'Plain', 0, 0, 0),
    (1,  24, 'Harder rhyming words',                     0, 'Tiles',      'Keys',  1, 0, 0),
    (29, 25, 'Harder sentence word hunt',                0, 'Tiles',      'Keys',  1, 0, 0),
    (22, 26, 'Blank keyboard, rainbow letters',          3, 'Colour',     'Plain', 0, 0, 0),
    (23, 27, 'Blank keyboard, both hands',               4, 'Hands',      'Hands', 0, 0, 1),
    (30, 28, 'Blank keyboard, ten letters at once',      9, 'Tiles',      'Plain', 0, 0, 0),
    (27, 29, 'Typing test',                              0, 'Tiles',      'Keys',  1, 0, 0),
    (28, 30, 'Typing test: capital keys, small letters', 0, 'Tiles',      'Keys',  1, 0, 0);

-- The picture keyboards.
UPDATE templates SET
    pic1 = 'Bee', pic2 = 'Car', pic3 = 'Duck', pic4 = 'Elephant', pic5 = 'Frog',
    pic6 = 'Grapes', pic7 = 'Hat', pic8 = 'Igloo', pic9 = 'Jellyfish', pic10 = 'Kite',
    pic11 = 'Lemon', pic12 = 'Moon', pic13 = 'Nest', pic14 = 'Octopus', pic15 = 'Penguin',
    pic16 = 'Queen', pic17 = 'Rocket', pic18 = 'Snail', pic19 = 'Tiger', pic20 = 'Umbrella',
    pic21 = 'Volcano', pic22 = 'Whale', pic23 = 'Xylophone', pic24 = 'Yoyo', pic25 = 'Zebra',
    pic26 = 'One', pic27 = 'Two', pic28 = 'Three', pic29 = 'Four', pic30 = 'Five',
    pic31 = 'Six', pic32 = 'Seven', pic33 = 'Eight', pic34 = 'Nine', pic35 = 'Zero',
    pic36 = 'Ant'
WHERE background = 1;

-- Rhyme groups 1 to 7. Each word is its capital first letter and its ending, and a
-- group holds every word that one key and that ending make, that rhymes and that a
-- child of the key stage knows, so a right answer is never refused. A round asks for
-- up to n - 2 of a group's other words, so every word of a group is one the child can
-- be asked to find. The word shown comes from the first rows of a group, so the
-- familiar words come first. The first round refuses the shown word's last letter
-- as already used, so group 1 has no rhyme that begins with that letter.
--
-- Which words: a word is in a table only when it belongs to the everyday reading and
-- speaking vocabulary of that stage, the words of early reading books and of common
-- high-frequency word lists that a teacher uses with 5 to 7 year olds (Key Stage 1)
-- or 7 to 11 year olds (Key Stage 2), and a child may say it in class. Left out:
-- slang and insults (bog, lame), archaic, trade or technical words (tog, fen, vat,
-- rig, cog, sine, tine, bight, bide, hake), words a child of the stage rarely meets
-- (yen, tat, lug, pun, nun, gig, ban, tan, bail, sake), and words with a second,
-- unkind meaning. An ending without five such words is not used as a group.
INSERT INTO Words_Keystage1 (word, id, "end") VALUES
    ('Dog', 1, 'og'), ('Log', 1, 'og'), ('Fog', 1, 'og'), ('Jog', 1, 'og'), ('Hog', 1, 'og'),
    ('Cat', 2, 'at'), ('Hat', 2, 'at'), ('Bat', 2, 'at'), ('Mat', 2, 'at'), ('Rat', 2, 'at'),
    ('Sat', 2, 'at'), ('Fat', 2, 'at'), ('Pat', 2, 'at'),
    ('Hen', 3, 'en'), ('Ten', 3, 'en'), ('Pen', 3, 'en'), ('Men', 3, 'en'), ('Den', 3, 'en'),
    ('Pig', 4, 'ig'), ('Big', 4, 'ig'), ('Dig', 4, 'ig'), ('Wig', 4, 'ig'), ('Fig', 4, 'ig'),
    ('Jig', 4, 'ig'),
    ('Hot', 5, 'ot'), ('Pot', 5, 'ot'), ('Dot', 5, 'ot'), ('Got', 5, 'ot'), ('Lot', 5, 'ot'),
    ('Not', 5, 'ot'), ('Cot', 5, 'ot'),
    ('Can', 6, 'an'), ('Man', 6, 'an'), ('Fan', 6, 'an'), ('Pan', 6, 'an'), ('Ran', 6, 'an'),
    ('Van', 6, 'an'), ('Nan', 6, 'an'),
    ('Bug', 7, 'ug'), ('Hug', 7, 'ug'), ('Mug', 7, 'ug'), ('Jug', 7, 'ug'), ('Rug', 7, 'ug'),
    ('Dug', 7, 'ug'), ('Tug', 7, 'ug'), ('Pug', 7, 'ug');

INSERT INTO Words_Keystage2 (word, id, "end") VALUES
    ('Cake', 1, 'ake'), ('Lake', 1, 'ake'), ('Make', 1, 'ake'), ('Bake', 1, 'ake'),
    ('Take', 1, 'ake'), ('Wake', 1, 'ake'), ('Rake', 1, 'ake'), ('Fake', 1, 'ake'),
    ('Light', 2, 'ight'), ('Night', 2, 'ight'), ('Right', 2, 'ight'), ('Sight', 2, 'ight'),
    ('Fight', 2, 'ight'), ('Tight', 2, 'ight'), ('Might', 2, 'ight'),
    ('Round', 3, 'ound'), ('Sound', 3, 'ound'), ('Found', 3, 'ound'), ('Hound', 3, 'ound'),
    ('Pound', 3, 'ound'), ('Mound', 3, 'ound'), ('Bound', 3, 'ound'),
    ('Line', 4, 'ine'), ('Nine', 4, 'ine'), ('Fine', 4, 'ine'), ('Mine', 4, 'ine'),
    ('Pine', 4, 'ine'), ('Dine', 4, 'ine'), ('Vine', 4, 'ine'),
    ('Nail', 5, 'ail'), ('Tail', 5, 'ail'), ('Sail', 5, 'ail'), ('Mail', 5, 'ail'),
    ('Rail', 5, 'ail'), ('Hail', 5, 'ail'), ('Pail', 5, 'ail'), ('Jail', 5, 'ail'),
    ('Fail', 5, 'ail'), ('Wail', 5, 'ail'),
    ('Game', 6, 'ame'), ('Name', 6, 'ame'), ('Same', 6, 'ame'), ('Came', 6, 'ame'),
    ('Tame', 6, 'ame'), ('Fame', 6, 'ame'), ('Dame', 6, 'ame'),
    ('Hide', 7, 'ide'), ('Ride', 7, 'ide'), ('Side', 7, 'ide'), ('Wide', 7, 'ide'),
    ('Tide', 7, 'ide');

-- Sentences with one verb, one noun and one adjective each, so the word asked for
-- is the only word of its kind in the sentence; and none of the three is also a
-- word of another kind (waves, flies, kind, cold), so a child cannot take it for one.
INSERT INTO Sentences_Keystage1 (Sen, Verb, noun, adjective) VALUES
    ('The fluffy cat sat.', 'sat', 'cat', 'fluffy'),
    ('A big dog slept.', 'slept', 'dog', 'big'),
    ('The tiny bird sang.', 'sang', 'bird', 'tiny'),
    ('A noisy bus came.', 'came', 'bus', 'noisy'),
    ('The happy baby ate.', 'ate', 'baby', 'happy'),
    ('The hot sun shone.', 'shone', 'sun', 'hot'),
    ('A small turtle swam.', 'swam', 'turtle', 'small'),
    ('The tall man ran.', 'ran', 'man', 'tall'),
    ('A green frog hid.', 'hid', 'frog', 'green'),
    ('The sleepy owl flew.', 'flew', 'owl', 'sleepy'),
    ('The brown cow chewed.', 'chewed', 'cow', 'brown'),
    ('The clever girl wrote.', 'wrote', 'girl', 'clever'),
    ('A yellow chick hatched.', 'hatched', 'chick', 'yellow'),
    ('The grey horse galloped.', 'galloped', 'horse', 'grey'),
    ('My new kite flew.', 'flew', 'kite', 'new'),
    ('The funny clown laughed.', 'laughed', 'clown', 'funny'),
    ('A soft rabbit hopped away.', 'hopped', 'rabbit', 'soft'),
    ('The busy bee buzzed.', 'buzzed', 'bee', 'busy'),
    ('The old clock chimed.', 'chimed', 'clock', 'old'),
    ('A pink pig dug.', 'dug', 'pig', 'pink');

INSERT INTO Sentences_Keystage2 (Sen, Verb, noun, adjective) VALUES
    ('The enormous whale swam gracefully.', 'swam', 'whale', 'enormous'),
    ('She carefully painted a colourful butterfly.', 'painted', 'butterfly', 'colourful'),
    ('The ancient castle crumbled slowly.', 'crumbled', 'castle', 'ancient'),
    ('The mischievous monkey chattered noisily.', 'chattered', 'monkey', 'mischievous'),
    ('They quietly explored the mysterious cave.', 'explored', 'cave', 'mysterious'),
    ('The fearless firefighter rescued them.', 'rescued', 'firefighter', 'fearless'),
    ('He proudly carried the heavy trophy.', 'carried', 'trophy', 'heavy'),
    ('The frozen pond glittered brightly.', 'glittered', 'pond', 'frozen'),
    ('A gigantic boulder crashed loudly.', 'crashed', 'boulder', 'gigantic'),
    ('We eagerly opened the shiny parcel.', 'opened', 'parcel', 'shiny'),
    ('The curious kitten wandered away.', 'wandered', 'kitten', 'curious'),
    ('The exhausted runner collapsed suddenly.', 'collapsed', 'runner', 'exhausted'),
    ('She gently stroked the fluffy puppy.', 'stroked', 'puppy', 'fluffy'),
    ('The famous magician vanished instantly.', 'vanished', 'magician', 'famous'),
    ('A fierce blizzard raged outside.', 'raged', 'blizzard', 'fierce'),
    ('They happily decorated the delicious cake.', 'decorated', 'cake', 'delicious'),
    ('The nervous actor whispered softly.', 'whispered', 'actor', 'nervous'),
    ('The graceful swan glided silently.', 'glided', 'swan', 'graceful');
