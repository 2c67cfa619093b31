// TlZip: zip archives held in memory.
