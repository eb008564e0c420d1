"""The pictures, one module a subject. Importing a module enters its pictures in the catalogue."""
