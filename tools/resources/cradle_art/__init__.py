"""Drawing, sound and particle building blocks of the Cradle resource generator."""
