-- The fixed soil types (the page keys their drainage by these ids) and a ladder of common
-- nursery pot sizes: each diameter range at the rim with the volume a pot of that size holds.
-- The pot ids are fixed too, since specimens keep the chosen pot's id.

INSERT INTO public.soil_types (id, name, description) VALUES
  ('ff4a3bba-e6cb-4ce2-8b2e-64f09dd4008a', 'Fast draining',
   'Gritty mix with sand, pumice or perlite; dries out quickly. For succulents and cacti.'),
  ('a93d2023-42f1-4abd-a76b-1e5248140515', 'Chunky / Airy',
   'Bark, perlite and coir chunks; lots of air around the roots. For aroids and epiphytes.'),
  ('7435f4b3-5a9b-4d26-98f7-8623ad67bde5', 'Normal / All-purpose',
   'Standard peat-free or peat-based potting compost for most houseplants.'),
  ('74024267-b2c3-4270-894f-c951ccef0593', 'Moisture retaining',
   'Fine compost with coir or moss that stays damp longer. For ferns and thirsty plants.'),
  ('713078c8-df3d-4d1d-8cef-c2f092e4c0ba', 'Custom mix',
   'Your own blend; watering follows the plant''s model.');

INSERT INTO public.pot_sizes (id, volume_liters, diameter_min_cm, diameter_max_cm) VALUES
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0001', 0.15, 5, 7),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0002', 0.35, 8, 9),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0003', 0.6, 10, 11),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0004', 1, 12, 13),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0005', 1.7, 14, 15),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0006', 3, 17, 19),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0007', 5, 20, 22),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0008', 7.5, 24, 26),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0009', 12, 28, 30),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0010', 18, 32, 35),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0011', 30, 38, 42),
  ('3f0b6b1e-2c41-4d1a-9a51-0e6c1f7a0012', 50, 45, 50);
