-- What comes with data.mdb: the games, the rhyme words and the sentences.
-- Pupils and Hall_of_Fame start empty. Loaded after schema.sql.

-- The games. GameNumber is the game list's order: easy games first.
-- Key styles (droptype): Keys (letters as on a real keyboard), Plain and Blue
-- (a faint capital to match), Small (a faint small letter), Hands (left hand pink,
-- right hand green, with Split). Tile styles (dragtype): Tiles (capitals), Small
-- (small letters), Colour (each keyboard row its own colour), Hands (as for keys).
-- backgroundletters 0 leaves the keys blank; background 1 shows the pic pictures:
-- a thing whose name begins with the key's letter, or dots to count for a digit.
-- The pic fields follow the key index: pic1..pic25 = B..Z, pic26..pic34 = 1..9,
-- pic35 = 0, pic36 = A.
INSERT INTO templates (Template_id, GameNumber, GameName, Panels, dragtype, droptype,
                       backgroundletters, background, Split) VALUES
    -- drop letters on their keys, one tile at a time, by typing or dragging
    (7,  1,  'Match the letters',               0, 'Tiles',  'Plain', 1, 0, 0),
    (2,  2,  'Drag the letters home',           4, 'Tiles',  'Plain', 1, 0, 0),
    (26, 3,  'First sound of the picture',      0, 'Tiles',  'Keys',  1, 0, 0),
    (8,  4,  'Letters on pictures',             0, 'Tiles',  'Plain', 1, 1, 0),
    (3,  5,  'Drag letters onto pictures',      4, 'Tiles',  'Plain', 1, 1, 0),
    (13, 6,  'Spell the picture',               0, 'Tiles',  'Keys',  1, 0, 0),
    (10, 7,  'Big and small letters',           0, 'Small',  'Plain', 1, 0, 0),
    (4,  8,  'Drag small letters home',         5, 'Small',  'Plain', 1, 0, 0),
    (14, 9,  'Rhyming words',                   0, 'Tiles',  'Keys',  1, 0, 0),
    (15, 10, 'Rainbow letters',                 1, 'Colour', 'Blue',  1, 0, 0),
    (5,  11, 'Drag the rainbow letters',        6, 'Colour', 'Blue',  1, 0, 0),
    (25, 12, 'Sentence word hunt',              0, 'Tiles',  'Keys',  1, 0, 0),
    (11, 13, 'Left hand, right hand',           0, 'Hands',  'Hands', 1, 0, 1),
    (6,  14, 'Drag with both hands',            7, 'Hands',  'Hands', 1, 0, 1),
    (16, 15, 'Small letters on pictures',       1, 'Small',  'Plain', 1, 1, 0),
    (24, 16, 'Drag small letters to pictures',  8, 'Small',  'Plain', 1, 1, 0),
    (17, 17, 'Both hands, small letters',       2, 'Small',  'Hands', 1, 0, 1),
    (19, 18, 'Small keys, big letters',         2, 'Tiles',  'Small', 1, 0, 0),
    (20, 19, 'Small keys, small letters',       3, 'Small',  'Small', 1, 0, 0),
    (21, 20, 'Blue keys, big letters',          4, 'Tiles',  'Blue',  1, 0, 0),
    (12, 21, 'Blank keyboard',                  0, 'Tiles',  'Plain', 0, 0, 0),
    (9,  22, 'Drag to the blank keyboard',      9, 'Tiles',  'Plain', 0, 0, 0),
    (18, 23, 'Blank keyboard, small letters',   2, 'Small',  'Plain', 0, 0, 0),
    (1,  24, 'Harder rhyming words',            0, 'Tiles',  'Keys',  1, 0, 0),
    (29, 25, 'Harder sentence word hunt',       0, 'Tiles',  'Keys',  1, 0, 0),
    (22, 26, 'Blank keyboard, rainbow letters', 3, 'Colour', 'Plain', 0, 0, 0),
    (23, 27, 'Blank keyboard, both hands',      4, 'Hands',  'Hands', 0, 0, 1),
    (30, 28, 'Blank keyboard race',             9, 'Tiles',  'Plain', 0, 0, 0),
    (27, 29, 'Typing test',                     0, 'Tiles',  'Keys',  1, 0, 0),
    (28, 30, 'Typing test in capitals',         0, 'Tiles',  'Keys',  1, 0, 0);

-- The picture keyboards.
UPDATE templates SET
    pic1 = 'Bee', pic2 = 'Car', pic3 = 'Duck', pic4 = 'Elephant', pic5 = 'Frog',
    pic6 = 'Grapes', pic7 = 'Hat', pic8 = 'Icecream', pic9 = 'Juice', pic10 = 'Kite',
    pic11 = 'Lemon', pic12 = 'Moon', pic13 = 'Nest', pic14 = 'Owl', pic15 = 'Penguin',
    pic16 = 'Queen', pic17 = 'Rocket', pic18 = 'Snail', pic19 = 'Tiger', pic20 = 'Unicorn',
    pic21 = 'Volcano', pic22 = 'Whale', pic23 = 'Xylophone', pic24 = 'Yacht', pic25 = 'Zebra',
    pic26 = 'One', pic27 = 'Two', pic28 = 'Three', pic29 = 'Four', pic30 = 'Five',
    pic31 = 'Six', pic32 = 'Seven', pic33 = 'Eight', pic34 = 'Nine', pic35 = 'Zero',
    pic36 = 'Ant'
WHERE background = 1;

-- Rhyme groups 1 to 7. Each word is its capital first letter and its ending, and a
-- group holds every word that one key and that ending make and that rhymes, so a
-- right answer is never refused. The word shown comes from the first rows of a
-- group, so the familiar words come first and the rare ones last.
INSERT INTO Words_Keystage1 (word, id, "end") VALUES
    ('Cat', 1, 'at'), ('Hat', 1, 'at'), ('Bat', 1, 'at'), ('Mat', 1, 'at'), ('Rat', 1, 'at'),
    ('Sat', 1, 'at'), ('Fat', 1, 'at'), ('Pat', 1, 'at'), ('Vat', 1, 'at'), ('Tat', 1, 'at'),
    ('Dog', 2, 'og'), ('Log', 2, 'og'), ('Fog', 2, 'og'), ('Jog', 2, 'og'), ('Hog', 2, 'og'),
    ('Bog', 2, 'og'), ('Cog', 2, 'og'), ('Tog', 2, 'og'),
    ('Hen', 3, 'en'), ('Ten', 3, 'en'), ('Pen', 3, 'en'), ('Men', 3, 'en'), ('Den', 3, 'en'),
    ('Fen', 3, 'en'), ('Yen', 3, 'en'),
    ('Pig', 4, 'ig'), ('Big', 4, 'ig'), ('Dig', 4, 'ig'), ('Wig', 4, 'ig'), ('Fig', 4, 'ig'),
    ('Jig', 4, 'ig'), ('Rig', 4, 'ig'), ('Gig', 4, 'ig'),
    ('Sun', 5, 'un'), ('Run', 5, 'un'), ('Fun', 5, 'un'), ('Bun', 5, 'un'), ('Nun', 5, 'un'),
    ('Pun', 5, 'un'), ('Gun', 5, 'un'),
    ('Can', 6, 'an'), ('Man', 6, 'an'), ('Fan', 6, 'an'), ('Pan', 6, 'an'), ('Ran', 6, 'an'),
    ('Van', 6, 'an'), ('Tan', 6, 'an'), ('Nan', 6, 'an'), ('Ban', 6, 'an'),
    ('Bug', 7, 'ug'), ('Hug', 7, 'ug'), ('Mug', 7, 'ug'), ('Jug', 7, 'ug'), ('Rug', 7, 'ug'),
    ('Dug', 7, 'ug'), ('Tug', 7, 'ug'), ('Pug', 7, 'ug'), ('Lug', 7, 'ug');

INSERT INTO Words_Keystage2 (word, id, "end") VALUES
    ('Light', 1, 'ight'), ('Night', 1, 'ight'), ('Right', 1, 'ight'), ('Sight', 1, 'ight'),
    ('Fight', 1, 'ight'), ('Tight', 1, 'ight'), ('Might', 1, 'ight'), ('Bight', 1, 'ight'),
    ('Cake', 2, 'ake'), ('Lake', 2, 'ake'), ('Make', 2, 'ake'), ('Bake', 2, 'ake'),
    ('Take', 2, 'ake'), ('Wake', 2, 'ake'), ('Rake', 2, 'ake'), ('Fake', 2, 'ake'),
    ('Sake', 2, 'ake'), ('Hake', 2, 'ake'),
    ('Round', 3, 'ound'), ('Sound', 3, 'ound'), ('Found', 3, 'ound'), ('Hound', 3, 'ound'),
    ('Pound', 3, 'ound'), ('Mound', 3, 'ound'), ('Bound', 3, 'ound'), ('Wound', 3, 'ound'),
    ('Line', 4, 'ine'), ('Nine', 4, 'ine'), ('Fine', 4, 'ine'), ('Mine', 4, 'ine'),
    ('Pine', 4, 'ine'), ('Wine', 4, 'ine'), ('Dine', 4, 'ine'), ('Vine', 4, 'ine'),
    ('Sine', 4, 'ine'), ('Tine', 4, 'ine'),
    ('Nail', 5, 'ail'), ('Tail', 5, 'ail'), ('Sail', 5, 'ail'), ('Mail', 5, 'ail'),
    ('Rail', 5, 'ail'), ('Hail', 5, 'ail'), ('Pail', 5, 'ail'), ('Jail', 5, 'ail'),
    ('Fail', 5, 'ail'), ('Wail', 5, 'ail'), ('Bail', 5, 'ail'),
    ('Game', 6, 'ame'), ('Name', 6, 'ame'), ('Same', 6, 'ame'), ('Came', 6, 'ame'),
    ('Tame', 6, 'ame'), ('Fame', 6, 'ame'), ('Lame', 6, 'ame'), ('Dame', 6, 'ame'),
    ('Hide', 7, 'ide'), ('Ride', 7, 'ide'), ('Side', 7, 'ide'), ('Wide', 7, 'ide'),
    ('Tide', 7, 'ide'), ('Bide', 7, 'ide');

-- Sentences with one verb, one noun and one adjective each, so the word asked for
-- is the only word of its kind in the sentence.
INSERT INTO Sentences_Keystage1 (Sen, Verb, noun, adjective) VALUES
    ('The fat cat sat.', 'sat', 'cat', 'fat'),
    ('A big dog barks.', 'barks', 'dog', 'big'),
    ('The little bird sings.', 'sings', 'bird', 'little'),
    ('A red bus stops.', 'stops', 'bus', 'red'),
    ('The happy baby smiles.', 'smiles', 'baby', 'happy'),
    ('The hot sun shines.', 'shines', 'sun', 'hot'),
    ('A small fish swims.', 'swims', 'fish', 'small'),
    ('The tall man waves.', 'waves', 'man', 'tall'),
    ('A green frog jumps.', 'jumps', 'frog', 'green'),
    ('The sleepy owl hoots.', 'hoots', 'owl', 'sleepy'),
    ('The brown cow moos.', 'moos', 'cow', 'brown'),
    ('The kind girl helps.', 'helps', 'girl', 'kind'),
    ('A yellow duck quacks.', 'quacks', 'duck', 'yellow'),
    ('The cold wind blows.', 'blows', 'wind', 'cold'),
    ('My new kite flies.', 'flies', 'kite', 'new'),
    ('The funny clown laughs.', 'laughs', 'clown', 'funny'),
    ('A soft rabbit hops away.', 'hops', 'rabbit', 'soft'),
    ('The busy bee buzzes.', 'buzzes', 'bee', 'busy'),
    ('The old clock ticks.', 'ticks', 'clock', 'old'),
    ('A pink pig digs.', 'digs', 'pig', 'pink');

INSERT INTO Sentences_Keystage2 (Sen, Verb, noun, adjective) VALUES
    ('The enormous whale swam gracefully.', 'swam', 'whale', 'enormous'),
    ('She carefully painted a colourful butterfly.', 'painted', 'butterfly', 'colourful'),
    ('The ancient castle crumbled slowly.', 'crumbled', 'castle', 'ancient'),
    ('The mischievous monkey chattered noisily.', 'chattered', 'monkey', 'mischievous'),
    ('They quietly explored the mysterious cave.', 'explored', 'cave', 'mysterious'),
    ('The brave firefighter rescued them.', 'rescued', 'firefighter', 'brave'),
    ('He proudly carried the heavy trophy.', 'carried', 'trophy', 'heavy'),
    ('The frozen pond glittered brightly.', 'glittered', 'pond', 'frozen'),
    ('A gigantic wave crashed loudly.', 'crashed', 'wave', 'gigantic'),
    ('We eagerly opened the shiny parcel.', 'opened', 'parcel', 'shiny'),
    ('The curious kitten wandered away.', 'wandered', 'kitten', 'curious'),
    ('The exhausted runner collapsed suddenly.', 'collapsed', 'runner', 'exhausted'),
    ('She gently stroked the fluffy puppy.', 'stroked', 'puppy', 'fluffy'),
    ('The famous magician vanished instantly.', 'vanished', 'magician', 'famous'),
    ('A fierce storm raged outside.', 'raged', 'storm', 'fierce'),
    ('They happily decorated the delicious cake.', 'decorated', 'cake', 'delicious'),
    ('The nervous actor whispered softly.', 'whispered', 'actor', 'nervous'),
    ('The graceful swan glided silently.', 'glided', 'swan', 'graceful');
