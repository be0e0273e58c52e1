// The sensor-placement page and its measuring runs, the profile-name page and the profile-created page.
