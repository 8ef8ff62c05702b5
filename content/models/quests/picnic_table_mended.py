"""The same table, straight and sturdy, with new boards and a brace."""

import picnic_props

picnic_props.table(mended=True)
