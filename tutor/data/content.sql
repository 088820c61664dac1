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
-- child of the stage may know, so a right answer is never refused. A word is one of
-- two kinds (the column common):
--
-- Common (1): a word every child of the stage knows, from the everyday reading and
-- speaking vocabulary of that stage: the words of early reading books and of the
-- high-frequency word lists a teacher uses with 5 to 7 year olds (Key Stage 1) or
-- 7 to 11 year olds (Key Stage 2). Only these are drawn: the word shown is one of
-- them, and a round may ask for all of its group's other common words, so the child
-- can always finish a round with words they know. A group has at least five. The
-- word shown comes from the first common rows, so the most familiar come first. The
-- first round refuses the shown word's last letter as already used, so group 1 has
-- no common rhyme that begins with that letter.
--
-- Accepted (0): any other word of present-day English that a child of the stage may
-- meet in a book or in talk and may say in class (bog, cog, rot, tot, tan, ban, sake).
-- Right when typed; never shown, never asked for.
--
-- In neither table: a word spelled with the ending that does not rhyme with it
-- (eight against -ight, oat and eat against -at, aide against -ide), names, brands,
-- archaic or dialect words (wight, kine, tig), and slang, insults and words with an
-- unkind second meaning (lame, bot, gat). An ending with fewer than five common words
-- is not a group: -un has four (sun, run, fun, bun).
INSERT INTO Words_Keystage1 (word, id, "end", common) VALUES
    ('Dog', 1, 'og', 1), ('Log', 1, 'og', 1), ('Fog', 1, 'og', 1), ('Jog', 1, 'og', 1),
    ('Hog', 1, 'og', 1),
    ('Bog', 1, 'og', 0), ('Cog', 1, 'og', 0), ('Tog', 1, 'og', 0),
    ('Cat', 2, 'at', 1), ('Hat', 2, 'at', 1), ('Bat', 2, 'at', 1), ('Mat', 2, 'at', 1),
    ('Rat', 2, 'at', 1), ('Sat', 2, 'at', 1), ('Fat', 2, 'at', 1), ('Pat', 2, 'at', 1),
    ('Vat', 2, 'at', 0), ('Tat', 2, 'at', 0),
    ('Hen', 3, 'en', 1), ('Ten', 3, 'en', 1), ('Pen', 3, 'en', 1), ('Men', 3, 'en', 1),
    ('Den', 3, 'en', 1),
    ('Fen', 3, 'en', 0), ('Yen', 3, 'en', 0),
    ('Pig', 4, 'ig', 1), ('Big', 4, 'ig', 1), ('Dig', 4, 'ig', 1), ('Wig', 4, 'ig', 1),
    ('Fig', 4, 'ig', 1), ('Jig', 4, 'ig', 1),
    ('Gig', 4, 'ig', 0), ('Rig', 4, 'ig', 0),
    ('Hot', 5, 'ot', 1), ('Pot', 5, 'ot', 1), ('Dot', 5, 'ot', 1), ('Got', 5, 'ot', 1),
    ('Lot', 5, 'ot', 1), ('Not', 5, 'ot', 1), ('Cot', 5, 'ot', 1),
    ('Rot', 5, 'ot', 0), ('Tot', 5, 'ot', 0), ('Jot', 5, 'ot', 0),
    ('Can', 6, 'an', 1), ('Man', 6, 'an', 1), ('Fan', 6, 'an', 1), ('Pan', 6, 'an', 1),
    ('Ran', 6, 'an', 1), ('Van', 6, 'an', 1), ('Nan', 6, 'an', 1),
    ('Tan', 6, 'an', 0), ('Ban', 6, 'an', 0), ('Wan', 6, 'an', 0),
    ('Bug', 7, 'ug', 1), ('Hug', 7, 'ug', 1), ('Mug', 7, 'ug', 1), ('Jug', 7, 'ug', 1),
    ('Rug', 7, 'ug', 1), ('Dug', 7, 'ug', 1), ('Tug', 7, 'ug', 1), ('Pug', 7, 'ug', 1),
    ('Lug', 7, 'ug', 0);

INSERT INTO Words_Keystage2 (word, id, "end", common) VALUES
    ('Cake', 1, 'ake', 1), ('Lake', 1, 'ake', 1), ('Make', 1, 'ake', 1), ('Bake', 1, 'ake', 1),
    ('Take', 1, 'ake', 1), ('Wake', 1, 'ake', 1), ('Rake', 1, 'ake', 1), ('Fake', 1, 'ake', 1),
    ('Sake', 1, 'ake', 0), ('Hake', 1, 'ake', 0),
    ('Light', 2, 'ight', 1), ('Night', 2, 'ight', 1), ('Right', 2, 'ight', 1),
    ('Sight', 2, 'ight', 1), ('Fight', 2, 'ight', 1), ('Tight', 2, 'ight', 1),
    ('Might', 2, 'ight', 1),
    ('Bight', 2, 'ight', 0),
    ('Round', 3, 'ound', 1), ('Sound', 3, 'ound', 1), ('Found', 3, 'ound', 1),
    ('Hound', 3, 'ound', 1), ('Pound', 3, 'ound', 1), ('Mound', 3, 'ound', 1),
    ('Bound', 3, 'ound', 1),
    ('Wound', 3, 'ound', 0),
    ('Line', 4, 'ine', 1), ('Nine', 4, 'ine', 1), ('Fine', 4, 'ine', 1), ('Mine', 4, 'ine', 1),
    ('Pine', 4, 'ine', 1), ('Dine', 4, 'ine', 1), ('Vine', 4, 'ine', 1),
    ('Wine', 4, 'ine', 0), ('Sine', 4, 'ine', 0), ('Tine', 4, 'ine', 0),
    ('Nail', 5, 'ail', 1), ('Tail', 5, 'ail', 1), ('Sail', 5, 'ail', 1), ('Mail', 5, 'ail', 1),
    ('Rail', 5, 'ail', 1), ('Hail', 5, 'ail', 1), ('Pail', 5, 'ail', 1), ('Jail', 5, 'ail', 1),
    ('Fail', 5, 'ail', 1), ('Wail', 5, 'ail', 1),
    ('Bail', 5, 'ail', 0),
    ('Game', 6, 'ame', 1), ('Name', 6, 'ame', 1), ('Same', 6, 'ame', 1), ('Came', 6, 'ame', 1),
    ('Tame', 6, 'ame', 1), ('Fame', 6, 'ame', 1), ('Dame', 6, 'ame', 1),
    ('Hide', 7, 'ide', 1), ('Ride', 7, 'ide', 1), ('Side', 7, 'ide', 1), ('Wide', 7, 'ide', 1),
    ('Tide', 7, 'ide', 1),
    ('Bide', 7, 'ide', 0);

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
